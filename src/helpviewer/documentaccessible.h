#pragma once
// A read-only text browser as a screen reader should meet a page of help: a document (not a
// label) whose text it reads through the text interface, with each link of the page as a child
// of the document, named by its words, whose press action follows the link as a click does and
// whose hyperlink interface gives its place in the text. As Tab moves from link to link, the
// link takes the focus a screen reader follows.

class QTextBrowser;

namespace kelvara {

// Gives `browser` that accessible form for as long as it lives.
void exposeAsDocument(QTextBrowser *browser);

} // namespace kelvara
