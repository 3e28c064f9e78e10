// Renders a template, or a template playing an animator state at several times, from several angles into one
// picture, without a display: for judging figures and props as the game draws them.
//
//   contact-sheet Figures/Zombie/Zombie --state Walk --times 0,0.25,0.5,0.75 --angles 0,90,180,270 -o
//   walk.png
//
// Given several templates, it sets them side by side at one scale, a column each, seen from the first angle,
// with a row for each of `--states` (at the matching `--times`):
//
//   contact-sheet Prefabs/zombies/E_TSHIRT,Prefabs/zombies/E_BUTCHER --states Idle,Walk,Attack --times
//   0,0.3,0.5
//
// A state written `Walk+Aim` plays each of the named states on whichever layer holds it: the legs walking
// while the arms aim. Where the templates' controllers name their states differently, `--states` takes one
// list per template, the lists parted by `;` (`Idle,Walk;Idle,Run`), the last list serving the rest; and
// `Attack@0.4` poses one cell at its own normalised time, for clips whose moments fall at different times.
//
// `--show` switches on objects that the template keeps hidden, such as the armour a body wears only when
// an enemy is set up so:
//
//   contact-sheet Prefabs/zombies/E_FAT2 --show RiotHelmet,RiotVest,Pipe --angles 0,90,180
#include <cstdio>
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "engine/animation/Animator.h"
#include "engine/content/Document.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Templates.h"

namespace {

using namespace Engine;

// Each row of the sheet sees only its own copy of the template, on a layer of its own.
constexpr int kFirstRowLayer = 16;
constexpr int kMostRows = 15;
constexpr float kFrame = 1 / 60.f;

struct Sheet {
  std::vector<std::string> templates;
  std::string state;
  std::vector<std::string> states;
  std::vector<float> times{0};
  // Per template, where their controllers name states differently; else empty.
  std::vector<std::vector<std::string>> statesByTemplate;
  // Animator parameters as NAME=VALUE, set before any state plays.
  std::vector<std::string> parameters;
  // Names of hidden objects in the template to show.
  std::vector<std::string> shown;
  std::vector<float> angles{0, 45, 90, 180};
  int cellWidth = 320;
  int cellHeight = 400;
  float pitch = 8;
  std::string output = "contact-sheet.png";
};

void Light(std::string name, Vec3 rotation, Color color, float intensity) {
  Object& object = Object::Create(std::move(name));
  object.SetRotation(Euler(rotation));
  auto& light = object.Add<Engine::Light>();
  light.kind = LightKind::Directional;
  light.color = color;
  light.intensity = intensity;
}

int Draw(const Sheet& sheet) {
  // The sheet never needs a screen.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const bool lineUp = sheet.templates.size() > 1;
  const int rows = static_cast<int>(sheet.states.empty() ? sheet.times.size() : sheet.states.size());
  const int columns = static_cast<int>(lineUp ? sheet.templates.size() : sheet.angles.size());
  const Vec2 size(columns * sheet.cellWidth, rows * sheet.cellHeight);
  // Side by side, far enough apart that no camera sees its neighbours.
  constexpr float kSpacing = 60;
  const auto stateOf = [&](int row, int column) {
    if (!sheet.statesByTemplate.empty()) {
      const auto& own = sheet.statesByTemplate[std::min<size_t>(column, sheet.statesByTemplate.size() - 1)];
      return own[std::min<size_t>(row, own.size() - 1)];
    }
    return sheet.states.empty() ? sheet.state : sheet.states[row];
  };
  const auto timeOf = [&](int row) { return sheet.times[std::min<size_t>(row, sheet.times.size() - 1)]; };

  RuntimeSettings settings;
  settings.contentFolder = KESTRUNE_CONTENT_FOLDER;
  settings.seed = 1;
  settings.device.screenSize = size;
  Runtime runtime(settings);
  auto window = Window::Open({.title = "Contact sheet", .size = size, .resizable = false});
  Device().screenSize = window->PixelSize();

  auto& lighting = Object::Create("Lighting").Add<SceneLighting>();
  lighting.ambient = Color::Bytes(70, 78, 86);
  Light("Key", {40, 30, 0}, Color::Bytes(255, 236, 214), 0.95f);
  Light("Rim", {20, 200, 0}, Color::Bytes(120, 170, 230), 0.6f);

  const auto floor = Mesh::Read(ParseXml(R"(<Model occlusion="0" floorShade="0">
      <Quad size="3 3" color="#3a4249" /></Model>)",
                                         "contact sheet floor"));
  // One figure per cell when lined up, else one per row.
  const int perRow = lineUp ? columns : 1;
  std::vector<Object*> figures(rows * perRow, nullptr);
  const auto make = [&](int row) {
    for (int column = 0; column < perRow; ++column) {
      Object& figure = Instantiate(sheet.templates[column]);
      figure.SetPosition(Vec3(column * kSpacing, 0, 0));
      for (const std::string& name : sheet.shown) {
        Object* hidden = figure.FindDescendant(name);
        if (!hidden) throw std::runtime_error(fmt::format("{} has no {}", sheet.templates[column], name));
        hidden->SetActive(true);
      }
      auto* animator = figure.GetInChildren<Animator>();
      for (const std::string& each : sheet.parameters) {
        const size_t equals = each.find('=');
        if (animator && equals != std::string::npos)
          animator->SetFloat(each.substr(0, equals), std::stof(each.substr(equals + 1)));
      }
      if (animator && !stateOf(row, column).empty()) {
        const std::string named = stateOf(row, column);
        std::string_view states = named;
        float time = timeOf(row);
        // "Attack@0.4" poses that cell at its own time.
        if (const size_t at = states.find('@'); at != std::string_view::npos) {
          time = std::stof(std::string(states.substr(at + 1)));
          states = states.substr(0, at);
        }
        for (size_t start = 0; start <= states.size();) {
          const size_t end = std::min(states.find('+', start), states.size());
          animator->Play(states.substr(start, end - start), Animator::kAnyLayer, time);
          start = end + 1;
        }
        animator->Advance(0);
      }
      Object& ground = Object::Create("Floor", &figure);
      ground.Add<MeshRenderer>().mesh = floor;
      figure.SetLayerRecursively(kFirstRowLayer + row);
      figures[row * perRow + column] = &figure;
    }
  };
  if (!sheet.state.empty() || !sheet.states.empty()) {
    for (int row = 0; row < rows; ++row) make(row);
  } else {
    // The copy shown at t seconds is made t seconds before the picture is taken.
    const float last = *std::max_element(sheet.times.begin(), sheet.times.end());
    std::vector<int> order(rows);
    for (int row = 0; row < rows; ++row) order[row] = row;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return sheet.times[a] > sheet.times[b]; });
    float elapsed = 0;
    for (int row : order) {
      const float due = last - sheet.times[row];
      while (elapsed + kFrame * 0.5f < due) {
        const float step = std::min(kFrame, due - elapsed);
        runtime.Step(step);
        elapsed += step;
      }
      make(row);
    }
  }
  // One still step lets the solvers bend the limbs the clips posed; the skins then take that pose.
  runtime.Step(0);
  for (Object* figure : figures) {
    for (auto* skinned : figure->GetAllInChildren<SkinnedMeshRenderer>()) skinned->UpdatePose();
  }
  // Every cell is framed alike, about its own figure's place, so that sizes compare.
  Bounds framed;
  for (Object* figure : figures) {
    const Vec3 origin = figure->Position();
    for (MeshRenderer* renderer : figure->GetAllInChildren<MeshRenderer>()) {
      if (renderer->Owner().Name() == "Floor" || !renderer->IsEnabled()) continue;
      const Bounds bounds = renderer->WorldBounds();
      framed.Add(Bounds{bounds.min - origin, bounds.max - origin});
    }
    for (ParticleSystem* system : figure->GetAllInChildren<ParticleSystem>()) {
      for (const auto& particle : system->Particles()) {
        const Vec3 centre = system->space == SimulationSpace::Local
                                ? system->Owner().TransformPoint(particle.position)
                                : particle.position;
        const float reach = system->SizeOf(particle) / 2;
        framed.Add(Bounds{centre - origin - Vec3(reach), centre - origin + Vec3(reach)});
      }
    }
  }
  int particles = 0, triangles = 0, draws = 0;
  for (Object* figure : figures) {
    for (ParticleSystem* system : figure->GetAllInChildren<ParticleSystem>())
      particles += system->ParticleCount();
  }
  for (MeshRenderer* renderer : figures[0]->GetAllInChildren<MeshRenderer>()) {
    if (renderer->Owner().Name() == "Floor" || !renderer->mesh) continue;
    triangles += renderer->mesh->TriangleCount();
    ++draws;
  }
  if (framed.IsEmpty()) {
    fmt::print(stderr, "contact-sheet: {} draws nothing\n", sheet.templates[0]);
    return 1;
  }
  const Vec3 centre = framed.Center();
  const float fieldOfView = 30;
  const float aspect = static_cast<float>(sheet.cellWidth) / sheet.cellHeight;
  // A line-up is seen from one side only, so its width counts rather than its whole footprint.
  const float across =
      lineUp ? std::max(framed.Size().x, framed.Size().z) * 0.8f : Length(Flat(framed.Size()));
  const float reach = std::max(framed.Size().y, across / aspect) * 0.62f;
  const float distance = reach / std::tan(glm::radians(fieldOfView / 2));
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      Object& eye = Object::Create(fmt::format("Camera {} {}", row, column));
      const float angle = lineUp ? sheet.angles[0] : sheet.angles[column];
      const Vec3 origin = figures[row * perRow + (lineUp ? column : 0)]->Position();
      const Quat turn = Euler(sheet.pitch, angle + 180, 0);
      eye.SetRotation(turn);
      eye.SetPosition(origin + centre - (turn * kForward) * distance);
      auto& camera = eye.Add<Camera>();
      camera.fieldOfView = fieldOfView;
      camera.nearClip = 0.05f;
      camera.farClip = distance * 4;
      camera.background = Color::Bytes(24, 30, 36);
      camera.cullingMask = LayerMask::Of(kFirstRowLayer + row);
      camera.viewport = {static_cast<float>(column) / columns, 1 - static_cast<float>(row + 1) / rows,
                         1.f / columns, 1.f / rows};
    }
  }
  Renderer::DrawFrame(window->PixelSize());
  if (!Renderer::SaveScreenshot(sheet.output)) return 1;
  fmt::print(
      "{}: {} triangles in {} draws, {} particles, framed {:.1f} by {:.1f} by {:.1f} m, {}x{} cells -> {}\n",
      sheet.templates[0], triangles, draws, particles, framed.Size().x, framed.Size().y, framed.Size().z,
      columns, rows, sheet.output);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Sheet sheet;
  CLI::App app{"Renders a template from several angles, and at several times of a state, into one PNG."};
  app.add_option("template", sheet.templates, "resource path of the template, or several side by side")
      ->required()
      ->delimiter(',');
  app.add_option("--state", sheet.state, "animator state to play, by name");
  app.add_option("--states", sheet.states, "animator states to play, one row each")->delimiter(',');
  app.add_option("--parameters", sheet.parameters, "animator parameters as NAME=VALUE, comma-separated")
      ->delimiter(',');
  app.add_option("--times", sheet.times, "normalised times of the state, one row each")->delimiter(',');
  app.add_option("--angles", sheet.angles, "turns about the figure in degrees, one column each")
      ->delimiter(',');
  app.add_option("--cell", sheet.cellWidth, "cell width in pixels");
  app.add_option("--cell-height", sheet.cellHeight, "cell height in pixels");
  app.add_option("--pitch", sheet.pitch, "how far the cameras look down, in degrees");
  app.add_option("--show", sheet.shown, "hidden objects of the template to show, by name")->delimiter(',');
  app.add_option("-o,--output", sheet.output, "the PNG to write");
  CLI11_PARSE(app, argc, argv);
  // "Idle,Walk;Idle,Run" gives each template its own row of states.
  if (std::any_of(sheet.states.begin(), sheet.states.end(),
                  [](const std::string& state) { return state.find(';') != std::string::npos; })) {
    sheet.statesByTemplate.emplace_back();
    for (const std::string& state : sheet.states) {
      size_t start = 0;
      for (size_t part = state.find(';'); part != std::string::npos; part = state.find(';', start)) {
        sheet.statesByTemplate.back().push_back(state.substr(start, part - start));
        sheet.statesByTemplate.emplace_back();
        start = part + 1;
      }
      sheet.statesByTemplate.back().push_back(state.substr(start));
    }
    if (std::any_of(sheet.statesByTemplate.begin(), sheet.statesByTemplate.end(),
                    [&](const auto& own) { return own.size() != sheet.statesByTemplate[0].size(); })) {
      fmt::print(stderr, "contact-sheet: give each template as many states\n");
      return 1;
    }
    sheet.states = sheet.statesByTemplate[0];
  }
  if (sheet.times.empty() || sheet.times.size() > kMostRows || sheet.states.size() > kMostRows ||
      sheet.angles.empty()) {
    fmt::print(stderr, "contact-sheet: give 1 to {} times and at least one angle\n", kMostRows);
    return 1;
  }
  try {
    return Draw(sheet);
  } catch (const std::exception& error) {
    fmt::print(stderr, "contact-sheet: {}\n", error.what());
  }
  return 1;
}
