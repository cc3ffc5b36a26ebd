// The numeric field widget driven by real key, focus, clipboard and input-method events.

#include "numedit/tnumberedit.h"
#include "support/windowtest.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <memory>

using namespace kelvara;
using kelvara::test::pressKey;
using kelvara::test::typeText;

// Each test shows a window of two stacked fields, the first loaded with the test's settings and
// focused, the second left with its defaults, and reads message boxes, beeps and clipboard text
// back from the RecordingPlatform.
class TNumberEditTest : public QObject {
    Q_OBJECT

    RecordingPlatform platform_;
    // The window owns both fields as their Qt parent, so resetting it in cleanup deletes them and
    // leaves first_ and second_ dangling until the next makeWindow.
    std::unique_ptr<QWidget> window_;
    TNumberEdit *first_ = nullptr;
    TNumberEdit *second_ = nullptr;

    void makeWindow(const NumberEditSettings &firstSettings)
    {
        window_ = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window_.get());
        first_ = new TNumberEdit(window_.get());
        first_->setObjectName(QStringLiteral("first"));
        first_->load(firstSettings);
        second_ = new TNumberEdit(window_.get());
        second_->setObjectName(QStringLiteral("second"));
        layout->addWidget(first_);
        layout->addWidget(second_);
        // A failing QVERIFY or QCOMPARE here returns from makeWindow only, after recording the
        // failure.
        QVERIFY(test::showAndActivate(window_.get()));
        test::focus(first_);
        QCOMPARE(QApplication::focusWidget(), first_);
    }

    // Only the value and the decimals are set; every other setting keeps its default.
    static NumberEditSettings value(long double v, int decimals = 2)
    {
        NumberEditSettings s;
        s.value = v;
        s.decimalFigures = decimals;
        return s;
    }

private slots:
    void init() { platform_.clear(); platform_.clipboard.clear(); }
    void cleanup() { window_.reset(); }

    // Built bare, then loaded as a window describes it, in every format: the widget shows the
    // model's text from the start (the sanitizer build checks that nothing reads a member the
    // constructor has not set yet).
    void aFieldOfEveryFormatShowsItsTextFromTheStart_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("shown");
        // 0.25 with the default two decimals shows as "25.00%" in a percent field and "0.25"
        // elsewhere, with a dollar sign for currency.
        QTest::newRow("percent") << int(NumericFormat::Percent) << "25.00%";
        QTest::newRow("comma") << int(NumericFormat::Comma) << "0.25";
        QTest::newRow("currency") << int(NumericFormat::Currency) << "$0.25";
        QTest::newRow("general") << int(NumericFormat::General) << "0.25";
    }
    void aFieldOfEveryFormatShowsItsTextFromTheStart()
    {
        QFETCH(int, format);
        QFETCH(QString, shown);
        TNumberEdit bare;
        QCOMPARE(bare.text(), QStringLiteral("0.00"));
        NumberEditSettings settings = value(0.25L);
        settings.numericFormat = static_cast<NumericFormat>(format);
        TNumberEdit field;
        field.load(settings);
        QCOMPARE(field.text(), shown);
        // The widget's text must be the model's text, not one it formatted itself.
        QCOMPARE(field.text(), QString::fromLatin1(field.model().text().c_str()));
    }

    void typingOverTheSelectionReplacesTheNumber()
    {
        makeWindow(value(1234.5L));
        // Focusing the field selects its whole text, so the first key replaces the number.
        QCOMPARE(first_->selectedText(), QStringLiteral("1,234.50"));
        typeText(QStringLiteral("7"));
        QCOMPARE(first_->text(), QStringLiteral("7.00"));
        QCOMPARE(first_->cursorPosition(), 1);
        // The caret sits before the ".", so "25" extends the integer part to 725.
        typeText(QStringLiteral("25"));
        QCOMPARE(first_->text(), QStringLiteral("725.00"));
        QCOMPARE(first_->Value(), 725.0L);
    }

    void caretKeysMoveAndEditingFollows()
    {
        makeWindow(value(1234.5L));
        pressKey(Qt::Key_End);
        pressKey(Qt::Key_Left);
        pressKey(Qt::Key_Left);
        pressKey(Qt::Key_Left); // before the "."
        typeText(QStringLiteral("9"));
        // Typing 9 before the "." makes 12349.50, and the grouping moves with it.
        QCOMPARE(first_->text(), QStringLiteral("12,349.50"));
        pressKey(Qt::Key_Home);
        // Delete at the start removes the leading "1", and the comma regroups the rest.
        pressKey(Qt::Key_Delete);
        QCOMPARE(first_->text(), QStringLiteral("2,349.50"));
        pressKey(Qt::Key_Backspace); // nothing before the caret
        QCOMPARE(first_->Value(), 2349.5L);
    }

    void minusTogglesAndColours()
    {
        makeWindow(value(12));
        pressKey(Qt::Key_Home);
        // A minus typed with the caret at the start turns the sign; typed again it turns it back,
        // and the colour follows.
        typeText(QStringLiteral("-"));
        QCOMPARE(first_->text(), QStringLiteral("-12.00"));
        QCOMPARE(first_->fontColor(), QColor(0xC0, 0, 0));
        typeText(QStringLiteral("-"));
        QCOMPARE(first_->text(), QStringLiteral("12.00"));
        QCOMPARE(first_->fontColor(), QColor(0, 0, 0));
    }

    void rangeRefusalThroughRealKeys()
    {
        NumberEditSettings s = value(9, 0);
        s.maximumAllowedValue = 90;
        makeWindow(s);
        pressKey(Qt::Key_End);
        // With the caret after "9", typing "5" would make 95, above the maximum of 90, so the key
        // is refused with the error box and a beep.
        typeText(QStringLiteral("5"));
        QCOMPARE(test::lastMessage(platform_), QStringLiteral("Error|Number out of range"));
        QCOMPARE(platform_.beeps, 1);
        QCOMPARE(first_->text(), QStringLiteral("9"));
        QCOMPARE(first_->Value(), 9.0L);
    }

    void focusExitRestoresTheConfiguredDisplay()
    {
        makeWindow(value(3.14159L));
        QCOMPARE(first_->text(), QStringLiteral("3.14159"));
        QSignalSpy released(second_, &TNumberEdit::keyReleased);
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), second_);
        // While focused the field shows all the digits of 3.14159; after Tab it shows the
        // configured two decimals, and the value keeps every digit.
        QCOMPARE(first_->text(), QStringLiteral("3.14"));
        QCOMPARE(first_->Value(), 3.14159L);
        QCOMPARE(released.count(), 1);
        QCOMPARE(released.first().first().toInt(), 9); // the Tab release reaches the new field
    }

    void actOnEnterMovesToTheNextField()
    {
        NumberEditSettings s = value(3);
        s.actOnEnter = true;
        makeWindow(s);
        // With actOnEnter, Return moves the focus to the next field as Tab does.
        pressKey(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), second_);
    }

    void enterWithoutActOnEnterStaysAndIsReported()
    {
        makeWindow(value(3));
        QSignalSpy released(first_, &TNumberEdit::keyReleased);
        pressKey(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), first_);
        QCOMPARE(first_->text(), QStringLiteral("3.00"));
        QCOMPARE(released.count(), 1);
        // Without it the field keeps the focus and reports the release of Return as 13.
        QCOMPARE(released.first().first().toInt(), 13);
    }

    void clipboardKeysGoThroughTheFieldsRules()
    {
        makeWindow(value(1234.5L));
        first_->setSelection(2, 2);
        pressKey(Qt::Key_C, Qt::ControlModifier);
        // With two characters selected, Ctrl+C puts the whole number, ungrouped, on the clipboard.
        QCOMPARE(platform_.clipboard, QStringLiteral("1234.5"));

        first_->selectAll();
        pressKey(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(platform_.clipboard, QStringLiteral("1234.5")); // the cut number is kept
        QCOMPARE(first_->text(), QString());
        QCOMPARE(first_->Value(), 0.0L);

        platform_.clipboard = QStringLiteral("$1,234.5");
        // The currency sign and the grouping are dropped from the pasted text before it is read.
        pressKey(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(first_->Value(), 1234.5L);
        QCOMPARE(first_->text(), QStringLiteral("1,234.50"));

        platform_.clipboard = QStringLiteral("abc");
        pressKey(Qt::Key_V, Qt::ControlModifier);
        // A clipboard text that is no number is refused with a beep, and the value stays.
        QCOMPARE(platform_.beeps, 1);
        QCOMPARE(first_->Value(), 1234.5L);

        pressKey(Qt::Key_Z, Qt::ControlModifier); // no undo history to bypass the rules
        QCOMPARE(first_->text(), QStringLiteral("1,234.50"));
    }

    void pasteIntoAReadOnlyFieldDoesNothing()
    {
        NumberEditSettings s = value(5);
        s.readOnly = true;
        makeWindow(s);
        platform_.clipboard = QStringLiteral("99");
        // Neither a paste nor a typed key changes a read-only field, and neither beeps.
        pressKey(Qt::Key_V, Qt::ControlModifier);
        typeText(QStringLiteral("1"));
        QCOMPARE(first_->Value(), 5.0L);
        QCOMPARE(platform_.beeps, 0);
    }

    void contextMenuUsesTheSameRules()
    {
        makeWindow(value(1234.5L));
        first_->setSelection(1, 4); // ",234"
        std::unique_ptr<QMenu> menu(first_->createContextMenu());
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), 6);
        actions.at(0)->trigger(); // Cut
        QCOMPARE(platform_.clipboard, QStringLiteral("234"));
        // Cutting ",234" puts only its digits on the clipboard and leaves "1.50".
        QCOMPARE(first_->text(), QStringLiteral("1.50"));

        platform_.clipboard = QStringLiteral("7e2");
        std::unique_ptr<QMenu> again(first_->createContextMenu());
        again->actions().at(2)->trigger(); // Paste
        // The pasted "7e2" is read in exponent form as 700.
        QCOMPARE(first_->Value(), 700.0L);
    }

    void inputMethodCommitsAreFiltered()
    {
        makeWindow(value(0));
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("4a2"));
        // The commit goes through the same filter as typed keys: the letter is dropped and "42"
        // replaces the selected "0.00".
        QApplication::sendEvent(first_, &commit);
        QCOMPARE(first_->Value(), 42.0L);
        QCOMPARE(first_->text(), QStringLiteral("42.00"));
    }

    void dropsAreNotAccepted()
    {
        makeWindow(value(1));
        QVERIFY(!first_->acceptDrops());
        QVERIFY(!first_->dragEnabled());
    }

    void programTextIsShownInTheFieldsFormat()
    {
        makeWindow(value(0, 1));
        QSignalSpy changed(second_, &TNumberEdit::changed);
        second_->setDecimalFigures(1);
        second_->setText(QStringLiteral("1.296E4"));
        QCOMPARE(second_->text(), QStringLiteral("12,960.0"));
        QCOMPARE(second_->Value(), 12960.0L);
        // Setting the decimals and setting the text each raise changed, hence at least two.
        QVERIFY(changed.count() >= 2);
    }
};

KELVARA_WINDOW_TEST_MAIN(TNumberEditTest)
#include "tnumberedit_test.moc"
