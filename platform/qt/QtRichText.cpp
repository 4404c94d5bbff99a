#include "QtRichText.h"

#include <QWidget>

namespace orvane {

struct QtRichText::Impl {
    QtPlatform& platform;
    QWidget* parent = nullptr;
    std::string name;
};

QtRichText::QtRichText(QtPlatform& platform, QWidget* parent, const std::string& name)
    : impl_(std::make_unique<Impl>(Impl{platform, parent, name})) {}
QtRichText::~QtRichText() = default;
QWidget* QtRichText::Widget() const { return nullptr; }
void QtRichText::SetEvents(Events*) {}
float QtRichText::Top() const { return 0; }
float QtRichText::Left() const { return 0; }
float QtRichText::Width() const { return 0; }
float QtRichText::Height() const { return 0; }
void QtRichText::SetTop(float) {}
void QtRichText::SetLeft(float) {}
void QtRichText::SetWidth(float) {}
void QtRichText::SetHeight(float) {}
bool QtRichText::Visible() const { return false; }
void QtRichText::SetVisible(bool) {}
void QtRichText::SetRolloverColor(Colour) {}
void QtRichText::SetTextPropertyA(std::int32_t) {}
void QtRichText::SetTextPropertyB(std::int32_t) {}
void QtRichText::SetTextPropertyC(std::int32_t) {}
void QtRichText::SetBackgroundPicture(PicturePtr) {}
void QtRichText::SetScrollBarOn(bool) {}
WindowHandle QtRichText::hWnd() const { return 0; }
std::int16_t QtRichText::BuilderHint1() const { return 0; }
std::int16_t QtRichText::BuilderHint2() const { return 0; }
void QtRichText::SetRichText(const std::string&) {}
void QtRichText::ClearText() {}
std::int32_t QtRichText::TextLength() const { return 0; }
std::int32_t QtRichText::FindText(std::int32_t&, std::int32_t, std::int32_t, const std::string&) {
    return -1;
}
std::int32_t QtRichText::SelectionStart() const { return 0; }
std::int32_t QtRichText::SelectionEnd() const { return 0; }
void QtRichText::SetCaretPosition(std::int32_t) {}
std::int32_t QtRichText::CaretLine() const { return 0; }
std::int32_t QtRichText::FirstVisibleLine() const { return 0; }
std::int32_t QtRichText::LastVisibleLine() const { return 0; }
std::int32_t QtRichText::LineCount() const { return 0; }
void QtRichText::LineScroll(std::int16_t) {}
void QtRichText::Hilight(std::int32_t, std::int32_t) {}
void QtRichText::Unhilight(std::int32_t, std::int32_t, std::int32_t) {}
void QtRichText::ClearHilights() {}
void QtRichText::AddLink(std::int32_t, std::int32_t, std::int16_t, std::int32_t) {}
void QtRichText::RemoveLinks(std::int16_t, std::int32_t) {}

}  // namespace orvane
