#pragma once

#include "engine/core/component.h"

namespace linedefence {

// Keeps a rectangle of the world in view on any screen, portrait or landscape, below a band at the
// top kept for the displays: the orthographic camera on this object is just tall enough, or just
// wide enough, for the whole rectangle, which it centres in the rest of the screen.
class FieldView : public engine::Component {
public:
    engine::Vector2 centre;
    engine::Vector2 size{1.0f, 1.0f};
    // The band's height in the reference pixels of a canvas made for `referenceResolution`, so
    // that it grows with the displays.
    float topBand = 0.0f;
    engine::Vector2 referenceResolution{1920.0f, 1080.0f};

    void OnStart() override;
    void OnFrame() override;

private:
    void Fit();
};

}  // namespace linedefence
