#pragma once
// A box the user types into: a background picture stretched over it, the text (or a placeholder while it is
// empty), and a blinking caret at the end of the text while the box has the focus. A tap focuses it. Text
// being composed by an input method shows at the caret, underlined and in its own colour, until it is
// committed. Pasted text arrives as ordinary typed text. Lengths count characters, not bytes.
#include <cstddef>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/input.h"
#include "engine/render/nine_slice.h"
#include "engine/text/label.h"
#include "engine/ui/widget.h"

namespace engine {

class TextBox;

// What a box tells its owner. Only the user's editing is told, never setText.
class TextBoxDelegate {
public:
    virtual ~TextBoxDelegate() = default;
    virtual void editingDidBegin(TextBox& /*box*/) {}
    virtual void editingDidEnd(TextBox& /*box*/) {}
    virtual void textChanged(TextBox& /*box*/, const std::string& /*text*/) {}
    // The return key in a single-line box; editing then ends.
    virtual void returned(TextBox& /*box*/) {}
};

// multiLine takes line breaks and wraps long text; singleLine keeps one line that scrolls sideways.
enum class InputMode { multiLine, singleLine };

class TextBox : public Widget, public TextInputTarget {
public:
    static constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();
    static std::shared_ptr<TextBox> create(Size size, const std::string& background = "");
    TextBox();

    void setText(const std::string& utf8);  // cleaned of ill-formed UTF-8, cut to the maximum length
    const std::string& text() const { return text_; }
    const std::string& composition() const { return composition_; }
    void setPlaceholder(const std::string& utf8);
    const std::string& placeholder() const { return placeholder_; }
    void setFont(const std::string& font);
    void setFontSize(float size);
    float fontSize() const { return fontSize_; }
    void setFontColor(Color c);
    void setPlaceholderFontSize(float size);
    void setPlaceholderFontColor(Color c);
    void setMaxLength(std::size_t characters);  // cuts a longer text
    std::size_t maxLength() const { return maxLength_; }
    void setInputMode(InputMode mode);  // singleLine joins the lines of the text
    // Nine-slice, so that rounded corners keep their shape; zero insets take a third of each side.
    void setBackground(const std::string& file, Insets insets = {});
    void setDelegate(std::weak_ptr<TextBoxDelegate> d) { delegate_ = std::move(d); }
    bool focused() const { return focused_; }
    bool caretShown() const { return focused_ && caretOn_; }
    // Where the caret is, in content units: an input method puts its candidate window there.
    Rect caretRect() const { return caret_; }

    // TextInputTarget: the input dispatcher calls these while the box has the focus.
    void insertText(const std::string& utf8) override;
    void setComposition(const std::string& utf8) override;
    void deleteBackward() override;
    void insertNewline() override;
    void focusChanged(bool focused) override;

    bool onTouchBegan(const Touch& t) override;
    void onTouchEnded(const Touch& t) override;
    void onExit() override;
    void draw(Renderer& r, const Affine& world, float alpha) override;
    void describe(NodeInfo& info) const override;

protected:
    void onEnabledChanged() override;
    void contentSizeChanged() override { relayout(); }

private:
    static std::string clean(const std::string& utf8, bool lineBreaks);
    bool takesLineBreaks() const { return mode_ == InputMode::multiLine; }
    void changed();
    struct Caret {
        int line = 0;
        float x = 0;
    };
    Caret caretAfterText() const;
    void relayout();
    void restartCaret();
    void endEditing();
    Rect textArea() const;
    template <class Call>
    void tellDelegate(Call call);

    std::string text_, composition_, placeholder_, font_ = "Arial";
    float fontSize_ = 20, placeholderSize_ = 20;
    Color textColor_{0, 0, 0, 255}, placeholderColor_{160, 160, 160, 255};
    std::size_t maxLength_ = kUnlimited;
    InputMode mode_ = InputMode::multiLine;
    std::shared_ptr<Texture> background_;
    Insets insets_;
    std::weak_ptr<TextBoxDelegate> delegate_;
    bool focused_ = false, caretOn_ = false;

    // Drawn by the box itself, not children, so that the driver lists the box's text and never these.
    std::shared_ptr<Label> textLabel_, compositionLabel_, placeholderLabel_;
    float wrapWidth_ = -1;    // the text labels' wrapping width, content units
    Rect caret_, underline_;  // content units
};

}  // namespace engine
