/*
 * Lets the user edit text at its end and paints it with a caret. Typed text, composed text and
 * setText() change text_ or composition_; relayout() then hands both to the labels and works out
 * the caret and underline rectangles that draw() paints. The user's edits pass through changed(),
 * which also restarts the blink and tells the delegate. Focus arrives through focusChanged(),
 * which starts and stops the blink timer: a tap asks the dispatcher for it, and disabling the box
 * or its exit from the scene ends it.
 */
#include "engine/ui/text_box.h"

#include <algorithm>
#include <cmath>

#include "engine/core/services.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/text/font_cache.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {
constexpr const char* kCaretKey = "caret";
constexpr float kCaretBlinkSeconds = 0.5f;  // on for this long, then off for as long
constexpr float kPaddingEm = 0.3f;          // space between the frame and the text, in font sizes
constexpr float kCaretWidthEm = 0.07f, kUnderlineEm = 0.05f;
constexpr Color kCompositionColor{30, 90, 200, 255};

bool isLineBreak(char32_t c) {
    return c == U'\n' || c == U'\r';
}
bool isControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

// Scales the colour's own alpha: 255 at 0.5 gives 127.5, rounded to 128. The clamp keeps the
// result within a byte.
Color faded(Color c, float alpha) {
    c.a = std::uint8_t(std::lround(c.a * std::clamp(alpha, 0.f, 1.f)));
    return c;
}
}  // namespace

std::shared_ptr<TextBox> TextBox::create(Size size, const std::string& background) {
    auto b = std::make_shared<TextBox>();
    b->setContentSize(size);
    b->setBackground(background);
    return b;
}

TextBox::TextBox()
    : textLabel_(Label::create("", font_, fontSize_)),
      compositionLabel_(Label::create("", font_, fontSize_)),
      placeholderLabel_(Label::create("", font_, placeholderSize_)) {
    setAnchor({0.5f, 0.5f});
    for (auto* l : {textLabel_.get(), compositionLabel_.get(), placeholderLabel_.get()})
        l->setAlignment(HAlign::left, VAlign::top);
    // Anchored at its top-left because relayout() places it by the top of the caret's line; the
    // other two get their anchors there.
    compositionLabel_->setAnchor({0, 1});
    textLabel_->setColor(textColor_);
    compositionLabel_->setColor(kCompositionColor);
    placeholderLabel_->setColor(placeholderColor_);
}

// Well-formed UTF-8 without control characters; line breaks (CR LF, CR or LF) become LF or go.
std::string TextBox::clean(const std::string& utf8, bool lineBreaks) {
    std::u32string in = utf8::decode(utf8), out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        // The CR of a pair is skipped and its LF makes the one break, so a pair never counts as
        // two.
        if (c == U'\r' && i + 1 < in.size() && in[i + 1] == U'\n') continue;
        if (isLineBreak(c)) {
            if (lineBreaks) out.push_back(U'\n');
            continue;
        }
        // A tab is itself below 0x20: it has to become a space before the control test, or it
        // would be dropped.
        if (c == U'\t') c = U' ';
        if (!isControl(c)) out.push_back(c);
    }
    return utf8::encode(out);
}

void TextBox::setText(const std::string& utf8) {
    // Cleaned before it is cut, so that dropped characters do not use up the maximum length.
    text_ = utf8::prefix(clean(utf8, takesLineBreaks()), maxLength_);
    relayout();
}

void TextBox::setPlaceholder(const std::string& utf8) {
    placeholder_ = utf8::sanitize(utf8);
    placeholderLabel_->setText(placeholder_);
    relayout();
}

void TextBox::setFont(const std::string& font) {
    font_ = font;
    for (auto* l : {textLabel_.get(), compositionLabel_.get(), placeholderLabel_.get()}) l->setFont(font);
    relayout();
}

void TextBox::setFontSize(float size) {
    fontSize_ = size;
    textLabel_->setFontSize(size);
    compositionLabel_->setFontSize(size);
    relayout();
}

void TextBox::setFontColor(Color c) {
    textColor_ = c;
    textLabel_->setColor(c);
}

void TextBox::setPlaceholderFontSize(float size) {
    placeholderSize_ = size;
    placeholderLabel_->setFontSize(size);
    relayout();
}

void TextBox::setPlaceholderFontColor(Color c) {
    placeholderColor_ = c;
    placeholderLabel_->setColor(c);
}

void TextBox::setMaxLength(std::size_t characters) {
    maxLength_ = characters;
    setText(text_);
}

void TextBox::setInputMode(InputMode mode) {
    mode_ = mode;
    // Switching to singleLine turns "a\nb" into "ab"; switching back does not restore the break.
    setText(text_);
}

void TextBox::setBackground(const std::string& file, Insets insets) {
    background_ = file.empty() ? nullptr : textures().load(file);
    insets_ = insets;
    markDirty();
}

// Editing, as the input dispatcher delivers it.

void TextBox::insertText(const std::string& utf8) {
    if (!enabled()) return;
    composition_.clear();
    std::size_t used = utf8::length(text_);
    // Compared first because the subtraction is unsigned: a text already at or over the limit
    // leaves room 0, not a huge number.
    std::size_t room = maxLength_ > used ? maxLength_ - used : 0;
    std::string added = utf8::prefix(clean(utf8, takesLineBreaks()), room);
    // The composition was cleared above, so the labels and the caret need a layout even when
    // nothing is added. text_ is unchanged, and the delegate hears nothing.
    if (added.empty()) {
        relayout();
        return;
    }
    text_ += added;
    changed();
}

void TextBox::setComposition(const std::string& utf8) {
    if (!enabled()) return;
    composition_ = clean(utf8, false);  // what is being composed stays on one line
    restartCaret();
    relayout();
}

void TextBox::deleteBackward() {
    // While something is being composed, the input method edits its own text.
    if (!enabled() || !composition_.empty() || text_.empty()) return;
    // Decoded so that one whole code point goes, not just the last byte of it.
    std::u32string chars = utf8::decode(text_);
    chars.pop_back();
    text_ = utf8::encode(chars);
    changed();
}

void TextBox::insertNewline() {
    if (!enabled()) return;
    if (mode_ == InputMode::multiLine) {
        insertText("\n");
        return;
    }
    tellDelegate([&](TextBoxDelegate& d) { d.returned(*this); });
    endEditing();
}

void TextBox::focusChanged(bool focused) {
    if (focused == focused_) return;
    // Set before restartCaret(), which starts the timer only for a focused box.
    focused_ = focused;
    if (focused) {
        restartCaret();
        tellDelegate([&](TextBoxDelegate& d) { d.editingDidBegin(*this); });
        return;
    }
    composition_.clear();  // an input method that loses its box drops what it was composing
    unschedule(kCaretKey);
    relayout();
    tellDelegate([&](TextBoxDelegate& d) { d.editingDidEnd(*this); });
}

// The layout is finished before the delegate is called, so it can read an up-to-date caretRect().
// A setText() made from there does not call it again.
void TextBox::changed() {
    restartCaret();
    relayout();
    tellDelegate([&](TextBoxDelegate& d) { d.textChanged(*this, text_); });
}

void TextBox::restartCaret() {
    caretOn_ = true;
    markDirty();
    if (!focused_) return;
    schedule(
        [this](float) {
            caretOn_ = !caretOn_;
            markDirty();
        },
        kCaretBlinkSeconds, kCaretKey);
}

void TextBox::endEditing() {
    if (!focused_) return;
    // A dispatcher that holds this box is asked to let go, so that it does not keep the box as its
    // target; otherwise the box ends the editing itself.
    if (services().input && input().focused() == this)
        input().focus(nullptr);
    else
        focusChanged(false);
}

template <class Call>
void TextBox::tellDelegate(Call call) {
    auto d = delegate_.lock();
    if (!d) return;
    auto keep = shared_from_this();  // the delegate may remove this box
    call(*d);
}

// Touches: a tap that ends on the box gives it the focus.

bool TextBox::onTouchBegan(const Touch& t) {
    return Widget::onTouchBegan(t);
}

void TextBox::onTouchEnded(const Touch& t) {
    // Tested before the base call, whose touch callback may move or remove the box. enabled() is
    // read after it, so a box the callback disabled takes no focus.
    bool inside = hitTest(t.location);
    Widget::onTouchEnded(t);
    if (inside && enabled() && services().input) input().focus(this);
}

void TextBox::onEnabledChanged() {
    if (!enabled()) endEditing();
}

void TextBox::onExit() {
    endEditing();
    Widget::onExit();
}

// Layout, in content units.

Rect TextBox::textArea() const {
    Size s = contentSize();
    // At font size 20 the padding is 6, so a 200 x 40 box leaves 188 x 28. Capped at half of each
    // side, so a tiny box gets an empty area, not a negative one.
    float pad = std::min({fontSize_ * kPaddingEm, s.width / 2, s.height / 2});
    return {{pad, pad}, {s.width - 2 * pad, s.height - 2 * pad}};
}

// The caret's place after the text: its line and its distance from the line's left edge.
TextBox::Caret TextBox::caretAfterText() const {
    const TextLayout& l = textLabel_->layout();
    if (text_.empty()) return {};
    Caret c{int(l.lines.size()) - 1, l.widths.empty() ? 0.f : float(l.widths.back())};
    if (mode_ == InputMode::multiLine && text_.back() == '\n') return {c.line + 1, 0};
    // The layout's lines end without their spaces; the caret comes after them.
    std::size_t lineStart = text_.rfind('\n') == std::string::npos ? 0 : text_.rfind('\n') + 1;
    std::size_t spaces = 0;
    // Counts back from the end but not past the last line break: "ab  " gives 2, and the caret
    // moves right by two space widths.
    for (std::size_t i = text_.size(); i > lineStart && text_[i - 1] == ' '; --i) ++spaces;
    int w = 0, h = 0;
    TTF_Font* f = spaces ? fonts().get(font_, std::max(1, int(std::lround(fontSize_)))) : nullptr;
    if (f) TTF_SizeUTF8(f, " ", &w, &h);
    c.x += float(w) * float(spaces);
    return c;
}

void TextBox::relayout() {
    markDirty();
    Rect area = textArea();
    bool multi = mode_ == InputMode::multiLine;
    // 0 stands for no wrapping, so a very narrow multi-line box asks for at least 1.
    float wrap = multi ? std::max(1.f, area.size.width) : 0.f;
    if (wrap != wrapWidth_) {
        wrapWidth_ = wrap;
        textLabel_->setDimensions({wrap, 0});
        placeholderLabel_->setDimensions({wrap, 0});
    }
    // The labels get their text first: the caret is read from the layout of one and the
    // composition's width from the size of the other.
    textLabel_->setText(text_);
    compositionLabel_->setText(composition_);

    float lineHeight = textLabel_->layout().lineHeight > 0 ? float(textLabel_->layout().lineHeight) : fontSize_;
    Caret c = caretAfterText();
    float compositionWidth = composition_.empty() ? 0 : compositionLabel_->contentSize().width;
    // A composition that would cross the right edge moves whole to the next line: in an area 188
    // wide, 150 + 60 is too much. At the start of a line it stays, as the next line is no wider.
    if (multi && c.x > 0 && c.x + compositionWidth > area.size.width) c = {c.line + 1, 0};
    float compositionX = c.x, caretX = c.x + compositionWidth;
    float caretWidth = std::max(1.f, fontSize_ * kCaretWidthEm);

    // The text's top-left corner (multi-line) or left middle (one line), moved up or left to keep the caret in.
    Vec2 origin, anchor;
    float lineTop;  // of the caret's line
    if (multi) {
        float shift = std::max(0.f, float(c.line + 1) * lineHeight - area.size.height);
        origin = {area.minX(), area.maxY() + shift};
        anchor = {0, 1};
        lineTop = origin.y - float(c.line) * lineHeight;
        placeholderLabel_->setPosition(area.minX(), area.maxY());
    } else {
        // Counts the caret's own width too, so that the whole caret stays inside the clip when the
        // text is longer than the area.
        float shift = std::max(0.f, caretX + caretWidth - area.size.width);
        origin = {area.minX() - shift, area.minY() + area.size.height / 2};
        anchor = {0, 0.5f};
        lineTop = origin.y + lineHeight / 2;
        placeholderLabel_->setPosition(area.minX(), origin.y);
    }
    textLabel_->setAnchor(anchor);
    textLabel_->setPosition(origin);
    placeholderLabel_->setAnchor(anchor);
    compositionLabel_->setPosition(origin.x + compositionX, lineTop);
    float underline = std::max(1.f, fontSize_ * kUnderlineEm);
    underline_ = {{origin.x + compositionX, lineTop - lineHeight}, {compositionWidth, underline}};
    caret_ = {{origin.x + caretX, lineTop - lineHeight}, {caretWidth, lineHeight}};
}

void TextBox::draw(Renderer& r, const Affine& world, float alpha) {
    Size s = contentSize();
    if (background_) drawNineSlice(r, *background_, insets_, s, world, color(), alpha);
    // Text shifted by relayout() reaches beyond the area and is cut off here; the background is
    // drawn before the clip and keeps its full size.
    r.pushClip(transformRect(world, textArea()));
    if (text_.empty() && composition_.empty()) {
        placeholderLabel_->visit(r, world, alpha);
    } else {
        textLabel_->visit(r, world, alpha);
        if (!composition_.empty()) {
            compositionLabel_->visit(r, world, alpha);
            r.fillRect(transformRect(world, underline_), faded(kCompositionColor, alpha));
        }
    }
    if (caretShown()) r.fillRect(transformRect(world, caret_), faded(textColor_, alpha));
    r.popClip();
}

void TextBox::describe(NodeInfo& info) const {
    Widget::describe(info);
    if (background_) info.picture = background_->name();
    info.text = text_;
    info.hasText = true;
}

}  // namespace engine
