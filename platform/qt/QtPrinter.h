// Printing of an RTF text: read with our RTF reader into a QTextDocument (fonts, sizes,
// colours, bold, italic, underline, paragraphs) and printed through QPrinter after the system
// print dialog, laid out and numbered as QTextDocument::print does. A text taller than one
// document's layout can hold (a few thousand pages) is printed in parts of several hundred
// pages, each part from a fresh page, the numbers running on. In a build with the automation hooks
// (ORVANE_AUTOMATION), when the environment variable ORVANE_PRINT_TO names a file, the document is
// written there as PDF with no dialog.
#pragma once

#include <string>

#include "controls/DocumentPrinter.h"

class QTextDocument;

namespace orvane {

class QtPlatform;

class QtPrinter : public DocumentPrinter {
  public:
    explicit QtPrinter(QtPlatform& platform) : platform_(platform) {}
    // 0 once the print is under way: it is laid out and printed on a thread of its own, after
    // the prints asked for before it, and the application's end waits for it (a page the
    // printer refuses is a warning on the message log); 1 when the learner cancelled the
    // dialog, 2 when the printer could not be used.
    int PrintDocString(WindowHandle window, const std::string& rtf) override;
    // Until every print asked for has been made (the PDF file written).
    static void WaitForPrints();

  private:
    QtPlatform& platform_;
};

// Fills a document from an RTF text (exposed for tests and the rich-text control).
void FillDocumentFromRtf(QTextDocument& document, const std::string& rtf);

}  // namespace orvane
