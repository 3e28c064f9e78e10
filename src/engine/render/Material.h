#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Texture;
class Shader;
struct Node;

enum class BlendMode { Opaque, Transparent, Additive };
enum class CullMode { Back, None };

// Named shader inputs. A material holds the defaults, and each renderer may override any of them.
struct MaterialProperties {
  std::map<std::string, Color, std::less<>> colors;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures;
  // Added to a texture's coordinates: its uniform is the texture's name followed by "Offset".
  std::map<std::string, Vec2, std::less<>> offsets;

  bool IsEmpty() const { return colors.empty() && floats.empty() && textures.empty() && offsets.empty(); }
  bool operator==(const MaterialProperties&) const = default;
};

// A shader from "Shaders/" and the values of its named properties, from "Materials/<name>.xml":
//
//   <Material shader="Shaders/Lit" blend="Transparent" cull="None" queue="10">
//     <Color name="_Color" value="#ffffff" />  <Float name="_Glow" value="0.5" />
//     <Texture name="_MainTex" value="Textures/Tiles" offset="0 0" />
//   </Material>
class Material {
 public:
  static std::shared_ptr<Material> Load(std::string_view path);
  static std::shared_ptr<Material> Read(const Node& node);
  // The lit vertex-coloured material that a renderer without one uses.
  static std::shared_ptr<const Material> Default();

  const std::string& Path() const { return path_; }
  const Shader& GetShader() const { return *shader_; }
  BlendMode Blend() const { return blend_; }
  CullMode Cull() const { return cull_; }
  // Among materials of one blend mode and sorting order, lower queues draw first.
  int Queue() const { return queue_; }
  const MaterialProperties& Properties() const { return properties_; }

 private:
  std::string path_;
  std::shared_ptr<const Shader> shader_;
  BlendMode blend_ = BlendMode::Opaque;
  CullMode cull_ = CullMode::Back;
  int queue_ = 0;
  MaterialProperties properties_;
};

// A GLSL program from "Shaders/<name>.glsl": one file with the vertex stage under `#ifdef VERTEX` and the
// fragment stage under `#ifdef FRAGMENT`. It compiles when first drawn; a compile error is logged with the
// file and line, and the draws that use it are skipped.
class Shader {
 public:
  static std::shared_ptr<Shader> Load(std::string_view path);
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;
  ~Shader();

  const std::string& Path() const { return path_; }
  // Drawing code only: makes the program current, compiling it first. False when it cannot be used.
  bool Use() const;
  // -1 when the program has no such uniform.
  int Uniform(std::string_view name) const;
  // Known before the program is compiled: whether the lights near what is drawn change its colour, and
  // whether its vertices are placed by the renderer's transform (else they are in the world already).
  bool ReadsLights() const { return readsLights_; }
  bool PlacesByModel() const { return placesByModel_; }

  // A uniform whose name begins with "_", which materials and renderers fill by name. A colour defaults to
  // white, a texture to plain white, anything else to zero. An offset is a `vec2` named after its texture
  // with "Offset" after it.
  struct Input {
    enum Kind { Color, Float, Texture, Offset } kind;
    std::string name;
    int location;
  };
  // Known once `Use` has succeeded.
  const std::vector<Input>& Inputs() const;

 private:
  Shader(std::string path, std::string source);

  struct Gpu;
  std::string path_;
  std::string source_;
  bool readsLights_;
  bool placesByModel_;
  std::unique_ptr<Gpu> gpu_;
};

}  // namespace Engine
