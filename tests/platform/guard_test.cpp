// Errors in handlers are caught where the toolkit calls them: shown once in the application's
// error box, and, for a handler the toolkit ran on behalf of another, raised again in the outer
// handler so that it stops where the error happened.

#include "core/errors.h"
#include "platform/guard.h"
#include "support/windowtest.h"

#include <QAction>
#include <QEventLoop>
#include <QTimer>

#include <memory>

using namespace kelvara;

class GuardTest : public QObject {
    Q_OBJECT

    RecordingPlatform platform_;

    // A signal from the toolkit's own code whose guarded handler fails.
    std::unique_ptr<QAction> failingAction_;

    QStringList shown() const
    {
        QStringList texts;
        for (const auto &m : platform_.messages)
            texts << m.title + QLatin1Char('|') + m.text;
        return texts;
    }

private slots:
    void initTestCase()
    {
        failingAction_ = std::make_unique<QAction>();
        connect(failingAction_.get(), &QAction::triggered, this,
                guard([] { throw FloatError(kDivisionByZero); }));
    }
    void init() { platform_.clear(); }
    void cleanupTestCase() { failingAction_.reset(); }

    void failingHandlerShowsTheApplicationErrorBoxOnce()
    {
        failingAction_->trigger();
        QCOMPARE(shown(), QStringList{QStringLiteral("Kelvara Calculations|Floating point "
                                                     "division by zero.")});
        QCOMPARE(platform_.messages.front().icon, MessageIcon::Stop);
    }

    void textEndingInAFullStopGetsNoSecondOne()
    {
        QAction action;
        connect(&action, &QAction::triggered, this,
                guard([] { throw Error("Cannot read the file."); }));
        action.trigger();
        QCOMPARE(shown(), QStringList{QStringLiteral("Kelvara Calculations|Cannot read the file.")});
    }

    void outerHandlerStopsWhereTheInnerOneFailed()
    {
        QStringList steps;
        QAction outer;
        connect(&outer, &QAction::triggered, this, guard([&] {
                    steps << QStringLiteral("before");
                    // the toolkit runs the failing handler
                    callHandlers([&] { failingAction_->trigger(); });
                    steps << QStringLiteral("after");
                }));
        outer.trigger();
        QCOMPARE(steps, QStringList{QStringLiteral("before")});
        QCOMPARE(shown().size(), 1);
        QVERIFY(shown().front().endsWith(QLatin1String("division by zero.")));
    }

    void innerErrorNobodyRaisedAgainIsShownWhenTheOuterHandlerEnds()
    {
        int shownWhileRunning = -1;
        QAction outer;
        connect(&outer, &QAction::triggered, this, guard([&] {
                    failingAction_->trigger();
                    shownWhileRunning = static_cast<int>(platform_.messages.size());
                }));
        outer.trigger();
        QCOMPARE(shownWhileRunning, 0);
        QCOMPARE(shown().size(), 1);
    }

    void outerHandlersOwnLaterErrorGivesWayToTheFirst()
    {
        QAction outer;
        connect(&outer, &QAction::triggered, this, guard([&] {
                    failingAction_->trigger();
                    throw FloatError(kOverflow);
                }));
        outer.trigger();
        QCOMPARE(shown().size(), 1);
        QVERIFY(shown().front().endsWith(QLatin1String("division by zero.")));
    }

    // A modal window runs its own event loop inside the handler that opened it: its handlers'
    // errors are shown while it is open, not kept for the handler that opened it.
    void handlersOfAModalLoopReportAtOnce()
    {
        int shownInLoop = -1;
        QAction opener;
        connect(&opener, &QAction::triggered, this, guard([&] {
                    QEventLoop loop;
                    QTimer::singleShot(0, &loop, [&] {
                        failingAction_->trigger();
                        shownInLoop = static_cast<int>(platform_.messages.size());
                        loop.quit();
                    });
                    callHandlers([&] { loop.exec(); }); // nothing is pending for the opener
                }));
        opener.trigger();
        QCOMPARE(shownInLoop, 1);
        QCOMPARE(shown().size(), 1);
    }

    void handlerArgumentsArePassedWhenTheHandlerTakesThem()
    {
        QAction checkable;
        checkable.setCheckable(true);
        bool seen = false;
        connect(&checkable, &QAction::toggled, this, guard([&](bool checked) { seen = checked; }));
        checkable.setChecked(true);
        QVERIFY(seen);
        QVERIFY(platform_.messages.isEmpty());
    }
};

KELVARA_WINDOW_TEST_MAIN(GuardTest)
#include "guard_test.moc"
