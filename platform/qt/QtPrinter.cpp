#include "QtPrinter.h"

#include <malloc.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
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
#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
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
// the text's height is measured at the screen's (dpi), where it is far from the limit, and
// scale times it is the printer's.
std::vector<std::size_t> PartStarts(const RtfDocument& parsed, double dpi, double scale) {
    std::vector<std::size_t> starts{0};
    QTextDocument measure;
    FillDocument(measure, parsed, 0, parsed.text.size());
    // An image of the screen's resolution, as a device any thread may lay text out for.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(dpi / 0.0254));
    device.setDotsPerMeterY(qRound(dpi / 0.0254));
    QAbstractTextDocumentLayout* layout = measure.documentLayout();
    layout->setPaintDevice(&device);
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
bool PrintText(QPrinter& printer, const RtfDocument& parsed, double sourceDpiX, double sourceDpiY) {
    QPainter painter(&printer);
    if (!painter.isActive()) return false;
    const int dpiY = printer.logicalDpiY();
    const double scaleX = printer.logicalDpiX() / sourceDpiX, scaleY = dpiY / sourceDpiY;
    const int marginX = int((2 / 2.54) * sourceDpiX), marginY = int((2 / 2.54) * sourceDpiY);
    const QRectF body(0, 0, printer.width(), printer.height());
    const std::vector<std::size_t> starts = PartStarts(parsed, sourceDpiY, scaleY);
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

// Prints run on a thread of their own, one after another: the window goes on answering
// through a print of thousands of pages. What is left is printed before the application ends.
class PrintQueue {
  public:
    static PrintQueue& Get() {
        static PrintQueue queue;
        return queue;
    }
    ~PrintQueue() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    // From the GUI thread.
    void Add(std::function<void()> job) {
        static const bool hooked = [] {
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                             [] { Get().Wait(); });
            return true;
        }();
        (void)hooked;
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
        wake_.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            // Past the application's end nothing more is printed.
            if (stop_) return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            job();
            // A long print's layouts are hundreds of megabytes in this thread's own heap, which
            // would keep the room once they are freed.
            malloc_trim(0);
            lock.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false, stop_ = false;
    std::thread worker_;
};

}  // namespace

void FillDocumentFromRtf(QTextDocument& document, const std::string& rtf) {
    const RtfDocument parsed = ReadRtf(rtf);
    FillDocument(document, parsed, 0, parsed.text.size());
}

int QtPrinter::PrintDocString(WindowHandle window, const std::string& rtf) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
#if ORVANE_AUTOMATION
    const QString target = qEnvironmentVariable("ORVANE_PRINT_TO");
#else
    const QString target;
#endif
    if (!target.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(target);
    } else {
        QWidget* owner = platform_.WidgetOf(window);
        QPrintDialog dialog(printer.get(), owner ? owner->window() : nullptr);
        if (dialog.exec() != QDialog::Accepted) return 1;
    }
    if (!printer->isValid()) return 2;
    // A document without a device of its own is laid out at the screen's resolution, and its
    // frame's margins are given in that resolution's pixels: the printer's layout scales them.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpiX = screen ? std::round(screen->logicalDotsPerInchX()) : 100.0;
    const double dpiY = screen ? std::round(screen->logicalDotsPerInchY()) : 100.0;
    auto parsed = std::make_shared<RtfDocument>(ReadRtf(rtf));
    PrintQueue::Get().Add([printer, parsed, dpiX, dpiY] {
        if (!PrintText(*printer, *parsed, dpiX, dpiY))
            qWarning("orvane: the print could not be made: the printer refused a page");
    });
    return 0;
}

void QtPrinter::WaitForPrints() {
    PrintQueue::Get().Wait();
}

}  // namespace orvane
