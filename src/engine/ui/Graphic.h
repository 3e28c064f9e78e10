#pragma once

#include "engine/content/Asset.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"

namespace Engine {

class RectTransform;

// Something visible in its object's rectangle, and what pointers hit.
class Graphic : public Component, public Drawable {
 public:
  static void Reflect(Schema<Graphic>& schema);

  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // The colour's own alpha, apart from the groups above.
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  // Multiplied in by controls for their pressed and disabled looks.
  void SetTint(Color tint) { tint_ = tint; }

  RectTransform& Rect() const;
  // True when `screen` lies on this graphic as pointers see it.
  virtual bool IsHitAt(Vec2 screen) const;

  // Pointers stop at it.
  bool raycastTarget = true;

 protected:
  // Colour, tint and group alpha together.
  Color FinalColor(const PaintContext& context) const;

 private:
  Color color_;
  Color tint_;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };

// A picture in its rectangle. With no picture it is a plain rectangle of its colour.
class Image : public Graphic {
 public:
  static void Reflect(Schema<Image>& schema);

  const Asset<Texture>& Picture() const { return picture_; }
  void SetPicture(Asset<Texture> picture);
  // By resource path. A missing picture leaves the image empty rather than failing: it draws nothing until
  // it is given another.
  void SetPicture(std::string_view path);
  bool IsEmpty() const { return empty_; }
  // Sizes the rectangle to the picture's natural size.
  void SetNativeSize();

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

  ImageType type = ImageType::Simple;
  // Edges kept unscaled by a sliced image, in the picture's natural units: left, bottom, right, top.
  Vec4 border;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Fits the picture inside the rectangle at its own proportions.
  bool preserveAspect = false;

  void Paint(PaintContext& context) override;

 private:
  void PaintSimple(PaintContext& context, const Engine::Rect& area, Color color);
  void PaintSliced(PaintContext& context, const Engine::Rect& area, Color color);
  void PaintFilled(PaintContext& context, const Engine::Rect& area, Color color);
  Engine::Rect DrawArea() const;

  Asset<Texture> picture_;
  float fillAmount_ = 1;
  bool empty_ = false;
};

// Shows what is drawn behind it, blurred, as frosted glass behind a popup.
class BlurImage final : public Graphic {
 public:
  static void Reflect(Schema<BlurImage>& schema);

  // From 0, sharp, to 5.
  float blurSize = 3;

  void Paint(PaintContext& context) override;
};

// Screen pixel corners of a rectangle under a graphic's world transform, for drawing.
struct Corners {
  Vec2 origin, xAxis, yAxis;

  static Corners Of(const RectTransform& rect, const Engine::Rect& local);
  Vec2 At(Vec2 fraction) const { return origin + xAxis * fraction.x + yAxis * fraction.y; }
};

}  // namespace Engine
