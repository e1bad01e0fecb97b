#pragma once
// SVG templates with parameters. A template is an SVG file drawn in view units (the picture's size on the
// 480x800 design screen); it declares its parameters and may use these elements of the namespace q:
//   <q:param name="colour" type="colour|number|text|art|symbol|arts" default="..."/>
//   {{expression}}         in any attribute or text: W, H (view size), the parameters, the palette, loop vars
//   <q:let name="r" value="expression"/>          a variable for what follows (an expression without braces)
//   <q:repeat count="n" var="i">...</q:repeat>    the children n times, i = 0 .. n-1
//   <q:if test="expression">...</q:if>            the children when the value (an expression without braces)
//                                                 is non-zero or a non-empty text
//   <q:text value="..." x y w h size [font="regular"] [align="start|end"] [spacing] .../>
//                          lettering as outlines, fitted into the box; other attributes go to the path;
//                          baseline="y" xheight="h": the first line on that baseline, its x that tall (for
//                          pinyin on a four-line staff), shrunk only to fit the width
//   <q:art name="..." x y w h [flip="1"] .../>    an illustration fitted into the box
//   <q:symbol name="..." x y w h fill="..."/>     one of our symbols (art/symbols/NAME.svg, drawn in 100x100)
//   <q:arts value="name x y size [angle], ..."/>  illustrations placed by their centres
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/font.h"
#include "art/icons.h"
#include "art/value.h"

namespace assets {

struct ParamSpec {
    std::string name, type, fallback;
    bool hasFallback = false;
};

struct Template {
    std::filesystem::path file;
    std::string source;
    std::vector<ParamSpec> params;
    // Reads and checks a template; throws BuildError naming the file.
    static Template load(const std::filesystem::path& file);
};

struct Drawing {
    double viewWidth, viewHeight;
    int pixelWidth, pixelHeight;
    std::map<std::string, Value> values;  // every parameter, already evaluated
};

struct Resources {
    std::function<const IconSet&()> icons;
    std::filesystem::path boldFont, regularFont, symbols;
    std::shared_ptr<const std::map<std::string, Colour>> palette;
};

// The SVG document for one picture; throws std::runtime_error with the reason.
std::string expandTemplate(const Template& t, const Drawing& drawing, const Resources& resources);

}  // namespace assets
