/*
 * Reads materials from content, and compiles shaders the first time they are used. Loading a
 * shader only keeps its text and needs no GL context; `Use` compiles and links it, and caches the
 * program in `Gpu`. `Inputs` and `Uniform` answer from that cache, so they need a successful `Use`
 * before them. The cache belongs to one GL context: when another is current, `Use` starts afresh
 * from the kept source.
 */
#include "engine/render/Material.h"

#include <GLES3/gl3.h>

#include "engine/content/Asset.h"
#include "engine/content/Codec.h"
#include "engine/content/Content.h"
#include "engine/content/Document.h"
#include "engine/core/Log.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Texture.h"

namespace Engine {

std::shared_ptr<Material> Material::Load(std::string_view path) {
  auto material = Read(LoadDocument(path));
  // `Read` leaves the path empty, so a material written in place has none.
  material->path_ = std::string(path);
  return material;
}

std::shared_ptr<Material> Material::Read(const Node& node) {
  node.AllowOnly({"shader", "blend", "cull", "queue"});
  auto material = std::make_shared<Material>();
  const Attribute* shader = node.Find("shader");
  // Without a `shader` attribute the material takes "Shaders/Lit".
  material->shader_ = LoadAsset<Shader>(shader ? std::string_view(shader->value) : "Shaders/Lit");
  material->blend_ = AttributeOr(node, "blend", BlendMode::Opaque);
  material->cull_ = AttributeOr(node, "cull", CullMode::Back);
  material->queue_ = AttributeOr(node, "queue", 0);
  MaterialProperties& properties = material->properties_;
  for (const Node& child : node.children) {
    // Both attributes are required before the kind of child is looked at. When a name comes twice
    // within one kind, the later value replaces the earlier.
    const std::string name(child.Require("name").value);
    const Attribute& value = child.Require("value");
    if (child.name == "Color") {
      child.AllowOnly({"name", "value"});
      properties.colors[name] = ParseAttribute<Color>(value);
    } else if (child.name == "Float") {
      child.AllowOnly({"name", "value"});
      properties.floats[name] = ParseAttribute<float>(value);
    } else if (child.name == "Texture") {
      child.AllowOnly({"name", "value", "offset"});
      try {
        // A bad texture path is reported against the `value` attribute that holds it.
        properties.textures[name] = LoadAsset<Texture>(value.value);
      } catch (const ValueError& error) {
        FailAttribute(value, error.what());
      }
      if (const Attribute* offset = child.Find("offset"))
        properties.offsets[name] = ParseAttribute<Vec2>(*offset);
    } else {
      child.Fail(fmt::format("a material holds Color, Float and Texture, not {}", child.name));
    }
  }
  return material;
}

std::shared_ptr<const Material> Material::Default() { return LoadAsset<Material>("Materials/Lit"); }

struct Shader::Gpu {
  GLuint program = 0;
  uint32_t context = 0;
  // Set after a failed compile or link, so that the error is logged once and not at each draw.
  // Only a change of context clears it.
  bool failed = false;
  std::map<std::string, int, std::less<>> uniforms;
  std::vector<Shader::Input> inputs;
};

// The searches read the member `source_`, not the parameter, which has been moved from by then.
// That relies on `source_` being declared before both flags. They are plain text searches, so a
// mention in a GLSL comment counts too.
Shader::Shader(std::string path, std::string source)
    : path_(std::move(path)),
      source_(std::move(source)),
      readsLights_(source_.find("u_LightCount") != std::string::npos),
      placesByModel_(source_.find("u_Model") != std::string::npos),
      gpu_(std::make_unique<Gpu>()) {}

Shader::~Shader() {
  // GL names mean something only in the context that made them; in another, the same number could
  // be a different program.
  if (gpu_->program && gpu_->context == GpuContext::Current()) glDeleteProgram(gpu_->program);
}

std::shared_ptr<Shader> Shader::Load(std::string_view path) {
  return std::shared_ptr<Shader>(new Shader(std::string(path), Content::Read(fmt::format("{}.glsl", path))));
}

namespace {

GLuint CompileStage(GLenum stage, const std::string& source, std::string_view file, std::string& problem) {
  const std::string text = fmt::format("#version 300 es\n#define {}\n#line 1\n{}",
                                       stage == GL_VERTEX_SHADER ? "VERTEX" : "FRAGMENT", source);
  const GLuint shader = glCreateShader(stage);
  const char* data = text.c_str();
  glShaderSource(shader, 1, &data, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    problem =
        fmt::format("{}.glsl ({} stage): {}", file, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

bool Shader::Use() const {
  Gpu& gpu = *gpu_;
  if (gpu.context != GpuContext::Current()) {
    // The old program is forgotten, not deleted, since its context is no longer current. The
    // cached uniforms and inputs go with it.
    gpu = Gpu{};
    gpu.context = GpuContext::Current();
  }
  if (gpu.failed) return false;
  if (!gpu.program) {
    std::string problem;
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, source_, path_, problem);
    const GLuint fragment = vertex ? CompileStage(GL_FRAGMENT_SHADER, source_, path_, problem) : 0;
    if (vertex && fragment) {
      gpu.program = glCreateProgram();
      glAttachShader(gpu.program, vertex);
      glAttachShader(gpu.program, fragment);
      glLinkProgram(gpu.program);
      GLint ok = 0;
      glGetProgramiv(gpu.program, GL_LINK_STATUS, &ok);
      if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(gpu.program, sizeof log, nullptr, log);
        problem = fmt::format("{}.glsl does not link: {}", path_, log);
        glDeleteProgram(gpu.program);
        gpu.program = 0;
      }
    }
    // A linked program keeps what it needs, so the stages can go whether or not linking worked.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    if (!gpu.program) {
      gpu.failed = true;
      Log::Error("{}", Trim(problem));
      return false;
    }
  }
  glUseProgram(gpu.program);
  return true;
}

namespace {

std::vector<Shader::Input> FindInputs(GLuint program) {
  std::vector<Shader::Input> inputs;
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[128] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    const std::string_view text(name);
    if (!text.starts_with('_')) continue;
    Shader::Input input{Shader::Input::Float, std::string(text), glGetUniformLocation(program, name)};
    if (type == GL_FLOAT_VEC4) {
      input.kind = Shader::Input::Color;
    } else if (type == GL_SAMPLER_2D) {
      input.kind = Shader::Input::Texture;
    } else if (type == GL_FLOAT_VEC2 && text.ends_with("Offset")) {
      input.kind = Shader::Input::Offset;
      // Cuts the six letters of "Offset", leaving the texture's name, which is the key in
      // `MaterialProperties::offsets`: "_MainTexOffset" becomes "_MainTex".
      input.name.resize(input.name.size() - 6);
    } else if (type != GL_FLOAT) {
      continue;
    }
    inputs.push_back(std::move(input));
  }
  return inputs;
}

}  // namespace

const std::vector<Shader::Input>& Shader::Inputs() const {
  Gpu& gpu = *gpu_;
  // Filled on the first call after a successful `Use`; before that the list is empty.
  if (gpu.program && gpu.inputs.empty()) gpu.inputs = FindInputs(gpu.program);
  return gpu.inputs;
}

int Shader::Uniform(std::string_view name) const {
  Gpu& gpu = *gpu_;
  if (!gpu.program) return -1;
  auto found = gpu.uniforms.find(name);
  if (found == gpu.uniforms.end()) {
    // GL needs a terminated string, which a view does not promise. A location of -1 is cached as
    // well, so an absent uniform is asked for once.
    const std::string key(name);
    found = gpu.uniforms.emplace(key, glGetUniformLocation(gpu.program, key.c_str())).first;
  }
  return found->second;
}

}  // namespace Engine
