#include "QtPrinter.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "QtPlatform.h"
#include "QtSimpleControls.h"
#include "richtext/RtfReader.h"

namespace orvane {

void FillDocumentFromRtf(QTextDocument& document, const std::string& rtf) {
    const RtfDocument parsed = ReadRtf(rtf);
    document.clear();
    QTextCursor cursor(&document);
    const QTextCharFormat base = cursor.charFormat();
    for (const RtfRun& run : parsed.runs) {
        if (run.length <= 0 || run.start < 0 || std::size_t(run.start) >= parsed.text.size())
            continue;
        QTextCharFormat format = base;
        if (!run.font.empty()) format.setFontFamilies({QString::fromStdString(run.font)});
        if (run.halfPoints > 0) format.setFontPointSize(run.halfPoints / 2.0);
        if (run.hasColour) format.setForeground(ToQColor(run.colour));
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.italic);
        format.setFontUnderline(run.underline);
        const std::u32string piece =
            parsed.text.substr(std::size_t(run.start), std::size_t(run.length));
        // Paragraph ends become blocks; the rest goes in as text of the run's look.
        std::size_t from = 0;
        while (from <= piece.size()) {
            const std::size_t nl = piece.find(U'\n', from);
            const std::size_t to = nl == std::u32string::npos ? piece.size() : nl;
            if (to > from) {
                cursor.insertText(QString::fromUcs4(piece.data() + from, qsizetype(to - from)),
                                  format);
            }
            if (nl == std::u32string::npos) break;
            cursor.insertBlock(QTextBlockFormat(), format);
            from = nl + 1;
        }
    }
}

int QtPrinter::PrintDocString(WindowHandle window, const std::string& rtf) {
    QTextDocument document;
    FillDocumentFromRtf(document, rtf);
    QPrinter printer(QPrinter::HighResolution);
#if ORVANE_AUTOMATION
    const QString target = qEnvironmentVariable("ORVANE_PRINT_TO");
#else
    const QString target;
#endif
    if (!target.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
    } else {
        QWidget* owner = platform_.WidgetOf(window);
        QPrintDialog dialog(&printer, owner ? owner->window() : nullptr);
        if (dialog.exec() != QDialog::Accepted) return 1;
    }
    if (!printer.isValid()) return 2;
    document.print(&printer);
    if (!target.isEmpty() && !QFileInfo(target).isFile()) return 2;
    return 0;
}

}  // namespace orvane
