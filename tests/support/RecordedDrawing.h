// A drawing into a white surface through a recording device context, with
// what tests ask of it: the texts drawn (where, in which colour), the
// straight strokes of a pen and the points of each kind of call.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "fw/gdi/RecordingDC.h"
#include "fw/gdi/Surface.h"

namespace testkit {

struct RecordedDrawing {
    fw::Surface surface;
    CRecordingDC dc;
    explicit RecordedDrawing(int width = 720, int height = 620)
        : surface(width, height, fw::Surface::Format::Color32, 0xFFFFFF) {
        dc.Attach(&surface);
    }

    // x, y (of the text's first character) and the text.
    using Text = std::tuple<int, int, std::string>;
    // The texts drawn, in order; with a colour, those drawn in it.
    std::vector<Text> Texts(long colour = -1) const {
        std::vector<Text> out;
        for (const fw::GdiRecord& r : dc.RecordsOf(fw::GdiCall::TextOut))
            if (colour < 0 || r.textColour == static_cast<COLORREF>(colour))
                out.emplace_back(r.logical[0].x, r.logical[0].y, r.text);
        return out;
    }
    std::vector<Text> TextsIn(COLORREF colour) const { return Texts(colour); }
    std::vector<Text> RedTexts() const { return Texts(RGB(255, 0, 0)); }
    bool HasText(const std::string& text) const { return FindText(text) != nullptr; }
    // The text drawn at (x, y), or "".
    std::string At(int x, int y) const {
        for (const Text& t : Texts())
            if (std::get<0>(t) == x && std::get<1>(t) == y) return std::get<2>(t);
        return "";
    }
    // The record of the text, or null.
    const fw::GdiRecord* FindText(const std::string& text) const {
        for (const fw::GdiRecord& r : dc.Records())
            if (r.call == fw::GdiCall::TextOut && r.text == text) return &r;
        return nullptr;
    }
    // Straight strokes as x0, y0, x1, y1, with a pen of the given colour and
    // style (any pen style when penStyle is -1).
    using Segment = std::tuple<int, int, int, int>;
    std::vector<Segment> Segments(COLORREF colour = RGB(0, 0, 0), int penStyle = -1) const {
        std::vector<Segment> out;
        for (const fw::GdiRecord& r : dc.RecordsOf(fw::GdiCall::LineTo))
            if (r.penColour == colour && (penStyle < 0 || r.penStyle == penStyle))
                out.emplace_back(r.logical[0].x, r.logical[0].y, r.logical[1].x, r.logical[1].y);
        return out;
    }
    // The logical points of each call of a kind.
    std::vector<std::vector<CPoint>> Points(fw::GdiCall call) const {
        std::vector<std::vector<CPoint>> out;
        for (const fw::GdiRecord& r : dc.RecordsOf(call))
            out.push_back(r.logical);
        return out;
    }
};

} // namespace testkit
