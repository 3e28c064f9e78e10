/*
 * Turns handler text from content into a stored call on a component, and makes that call later.
 * Parsing cuts the text into an optional object, a class, a handler and an optional argument,
 * looks up the component and its handler, and fills the binding last, so a text that throws leaves
 * it empty. The stored function is handed its component at each call, which lets cloning swap the
 * target alone.
 */
#include "engine/scene/Binding.h"

#include "engine/scene/Reference.h"

namespace Engine {
namespace {

Component* FindOfClass(const Object& object, std::string_view className) {
  for (Component* component : object.Components()) {
    if (component->GetType().IsA(className)) return component;
  }
  return nullptr;
}

}  // namespace

void Binding::Call(std::string_view value) const {
  if (Component* target = target_.Get()) call_(*target, value);
}

void Codec<Binding>::Parse(Binding& binding, std::string_view text, ReadContext context) {
  binding = {};
  text = Trim(text);
  if (text.empty()) return;
  if (!context.object) throw ValueError(fmt::format("'{}' needs an object to be found from", text));

  const Object* on = nullptr;
  std::string_view call = text;
  if (text.starts_with('@')) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos)
      throw ValueError(fmt::format("'{}' is not '@Name:Class.Handler'", text));
    on = &ResolveReference(text.substr(0, colon), context);
    call = text.substr(colon + 1);
  }

  std::string_view argument;
  const bool hasArgument = call.find('(') != std::string_view::npos;
  if (hasArgument) {
    if (!call.ends_with(')')) throw ValueError(fmt::format("'{}' does not close its argument", text));
    // In "StorePage.OnclickTab(2)" the bracket is at 20 of 23 characters, so the argument is the
    // 23 - 20 - 2 = 1 character from 21, "2". Empty brackets still count as an argument: the
    // handler then gets an empty text instead of the caller's value.
    const size_t open = call.find('(');
    argument = call.substr(open + 1, call.size() - open - 2);
    call = call.substr(0, open);
  }
  const size_t dot = call.find('.');
  if (dot == std::string_view::npos) throw ValueError(fmt::format("'{}' is not 'Class.Handler'", text));
  const std::string_view className = call.substr(0, dot);
  const std::string_view handlerName = call.substr(dot + 1);

  Component* target = nullptr;
  if (on) {
    target = FindOfClass(*on, className);
  } else {
    for (const Object* object = context.object; object && !target; object = object->Parent()) {
      target = FindOfClass(*object, className);
    }
  }
  if (!target) {
    throw ValueError(fmt::format("there is no {} on '{}'{}", className,
                                 on ? on->Path() : context.object->Path(), on ? "" : " or above it"));
  }
  const HandlerInfo* handler = target->GetType().FindHandler(handlerName);
  if (!handler) throw ValueError(fmt::format("{} has no handler '{}'", className, handlerName));
  if (hasArgument) handler->checkArgument(argument);

  binding.target_ = target;
  // Keeps its own copy of the argument, since `argument` is a view into the parsed text.
  binding.call_ = [handler = *handler, bound = std::string(argument), hasArgument](Component& component,
                                                                                   std::string_view value) {
    handler.Call(component.Address(), hasArgument ? std::string_view(bound) : value);
  };
}

void Codec<Binding>::Remap(Binding& binding, const CloneMap& clones) {
  binding.target_ = clones.CopyOf(binding.target_.Get());
}

}  // namespace Engine
