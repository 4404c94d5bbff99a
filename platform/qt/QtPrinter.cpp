#include "QtPrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "QtPlatform.h"
#include "QtSimpleControls.h"
#include "richtext/RtfReader.h"

namespace orvane {
namespace {

// The characters [from, to) of parsed, into document (emptied first).
void FillDocument(QTextDocument& document, const RtfDocument& parsed, std::size_t from,
                  std::size_t to) {
    document.clear();
    // Nothing is undone in a document made to be printed: the undo stack would only cost.
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    const QTextCharFormat base = cursor.charFormat();
    to = std::min(to, parsed.text.size());
    for (const RtfRun& run : parsed.runs) {
        if (run.length <= 0 || run.start < 0) continue;
        const std::size_t runFrom = std::max(std::size_t(run.start), from);
        const std::size_t runTo = std::min(std::size_t(run.start) + std::size_t(run.length), to);
        if (runFrom >= runTo) continue;
        QTextCharFormat format = base;
        if (!run.font.empty()) format.setFontFamilies({QString::fromStdString(run.font)});
        if (run.halfPoints > 0) format.setFontPointSize(run.halfPoints / 2.0);
        if (run.hasColour) format.setForeground(ToQColor(run.colour));
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.italic);
        format.setFontUnderline(run.underline);
        const std::u32string piece = parsed.text.substr(runFrom, runTo - runFrom);
        // Paragraph ends become blocks; the rest goes in as text of the run's look.
        std::size_t at = 0;
        while (at <= piece.size()) {
            const std::size_t nl = piece.find(U'\n', at);
            const std::size_t end = nl == std::u32string::npos ? piece.size() : nl;
            if (end > at) {
                cursor.insertText(QString::fromUcs4(piece.data() + at, qsizetype(end - at)),
                                  format);
            }
            if (nl == std::u32string::npos) break;
            cursor.insertBlock(QTextBlockFormat(), format);
            at = nl + 1;
        }
    }
}

// A document's layout measures in whole 1/64ths of a device pixel in 32 bits, about 33 million
// pixels: at a printer's resolution a few thousand pages. A taller text is printed as several
// documents, each well below that, each from a fresh page.
constexpr double kPartHeight = 12.0e6;

// Where the parts of parsed begin (paragraph starts), for pages of the printer's resolution:
// the text's height is measured at the screen's, where it is far from the limit.
std::vector<std::size_t> PartStarts(const RtfDocument& parsed, double scale) {
    std::vector<std::size_t> starts{0};
    QTextDocument measure;
    FillDocument(measure, parsed, 0, parsed.text.size());
    QAbstractTextDocumentLayout* layout = measure.documentLayout();
    if (layout->documentSize().height() * scale < kPartHeight) return starts;
    // Block i is paragraph i of the text.
    double partTop = 0;
    std::size_t paragraph = 0;
    for (QTextBlock block = measure.begin(); block.isValid(); block = block.next(), ++paragraph) {
        const QRectF box = layout->blockBoundingRect(block);
        if (paragraph > 0 && (box.bottom() - partTop) * scale >= kPartHeight &&
            paragraph < parsed.paragraphStarts.size()) {
            starts.push_back(std::size_t(parsed.paragraphStarts[paragraph]));
            partTop = box.top();
        }
    }
    return starts;
}

// Prints parsed on printer's pages as QTextDocument::print does (2 cm margins, black text,
// each page's number at its foot), numbering the pages on from part to part, within the page
// range the print dialog gave. False when the printer could not start a page.
bool PrintText(QPrinter& printer, const RtfDocument& parsed) {
    QPainter painter(&printer);
    if (!painter.isActive()) return false;
    // A document without a device of its own is laid out at the screen's resolution, and its
    // frame's margins are given in that resolution's pixels: the printer's layout scales them.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double sourceDpiX = screen ? std::round(screen->logicalDotsPerInchX()) : 100.0;
    const double sourceDpiY = screen ? std::round(screen->logicalDotsPerInchY()) : 100.0;
    const int dpiY = printer.logicalDpiY();
    const double scaleX = printer.logicalDpiX() / sourceDpiX, scaleY = dpiY / sourceDpiY;
    const int marginX = int((2 / 2.54) * sourceDpiX), marginY = int((2 / 2.54) * sourceDpiY);
    const QRectF body(0, 0, printer.width(), printer.height());
    const std::vector<std::size_t> starts = PartStarts(parsed, scaleY);
    const int fromPage = std::max(1, printer.fromPage());
    const int toPage = printer.toPage() > 0 ? printer.toPage() : std::numeric_limits<int>::max();
    int number = 0;  // pages of the parts before
    bool first = true;
    for (std::size_t part = 0; part < starts.size() && number < toPage; ++part) {
        // A part's last paragraph end is the next part's start: no empty block at its foot.
        const std::size_t end =
            part + 1 < starts.size() ? starts[part + 1] - 1 : parsed.text.size();
        QTextDocument document;
        FillDocument(document, parsed, starts[part], end);
        document.documentLayout()->setPaintDevice(&printer);
        QTextFrameFormat frame = document.rootFrame()->frameFormat();
        frame.setLeftMargin(marginX);
        frame.setRightMargin(marginX);
        frame.setTopMargin(marginY);
        frame.setBottomMargin(marginY);
        document.rootFrame()->setFrameFormat(frame);
        document.setPageSize(body.size());
        const QFont font = document.defaultFont();
        const QPointF numberAt(body.width() - marginX * scaleX,
                               body.height() - marginY * scaleY +
                                   QFontMetrics(font, &printer).ascent() + 5 * dpiY / 72.0);
        const int pages = document.pageCount();
        for (int page = 0; page < pages; ++page) {
            const int shown = number + page + 1;
            if (shown < fromPage) continue;
            if (shown > toPage) break;
            if (!first && !printer.newPage()) return false;
            first = false;
            painter.save();
            painter.translate(body.left(), body.top() - page * body.height());
            const QRectF view(0, page * body.height(), body.width(), body.height());
            painter.setClipRect(view);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = view;
            context.palette.setColor(QPalette::Text, Qt::black);
            document.documentLayout()->draw(&painter, context);
            painter.setClipping(false);
            painter.setFont(font);
            const QString text = QString::number(shown);
            painter.drawText(qRound(numberAt.x() - painter.fontMetrics().horizontalAdvance(text)),
                             qRound(numberAt.y() + view.top()), text);
            painter.restore();
        }
        number += pages;
    }
    return true;
}

}  // namespace

void FillDocumentFromRtf(QTextDocument& document, const std::string& rtf) {
    const RtfDocument parsed = ReadRtf(rtf);
    FillDocument(document, parsed, 0, parsed.text.size());
}

int QtPrinter::PrintDocString(WindowHandle window, const std::string& rtf) {
    const RtfDocument parsed = ReadRtf(rtf);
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
    if (!PrintText(printer, parsed)) return 2;
    if (!target.isEmpty() && !QFileInfo(target).isFile()) return 2;
    return 0;
}

}  // namespace orvane
