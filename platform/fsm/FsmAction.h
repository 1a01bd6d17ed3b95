#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/FieldReader.h"

namespace Engine {
class GameObject;
}

namespace StateMachine {

class Fsm;
class FsmAction;
void AddFsmObjectParam(FsmAction& action, std::string path, std::function<void(FsmAction&, Engine::GameObject*)> set);

// A step an authored state runs while it is active. The machine calls OnEnter when the state is
// entered, OnUpdate every frame until the action finishes, and OnExit when the state is left. An
// action that never calls Finish keeps its state waiting until an event leaves it; when every action
// of the active state has finished, the machine sends itself "FINISHED".
class FsmAction {
 public:
  virtual ~FsmAction() = default;
  virtual void OnEnter() {}
  virtual void OnUpdate() {}
  virtual void OnExit() {}

  void Finish() { _finished = true; }
  bool IsFinished() const { return _finished; }
  // The machine running the action; valid once the machine made it.
  Fsm& Machine() const { return *_machine; }
  // The registered name the action was authored under.
  const std::string& TypeName() const { return _typeName; }

 private:
  friend class Fsm;
  friend class FsmActionRegistry;
  friend void AddFsmObjectParam(FsmAction&, std::string, std::function<void(FsmAction&, Engine::GameObject*)>);
  // An object parameter, named by its path in the machine's scene, set when the machine starts.
  struct ObjectParam {
    std::string Path;
    std::function<void(FsmAction&, Engine::GameObject*)> Set;
  };
  Fsm* _machine = nullptr;
  std::string _typeName;
  bool _finished = false;
  bool _entered = false;
  std::vector<ObjectParam> _objects;
};

// What kind of value an authored parameter holds, for readers and content checks.
enum class FsmParamKind { Bool, Int, Float, String, Enum, Object, Strings, Ints, Floats, Objects };

namespace detail {
template <typename>
inline constexpr bool NoParamKind = false;
}

// The authored parameters of action type A: for each, the key it is authored under and the member it
// fills. Objects are written as their path in the machine's scene ("Level/Bush_1", a root object's
// name first), enumerations by name, arrays as JSON arrays. An absent (or null) parameter keeps the
// member's default.
template <typename A>
class FsmParams {
 public:
  class Param {
   public:
    template <typename M>
    Param(std::string_view key, M A::*member) : _key(key), _kind(KindOf<M>()), _read(MakeRead(key, member)) {}
    template <typename E>
      requires std::is_enum_v<E>
    Param(std::string_view key, E A::*member, std::vector<std::pair<std::string_view, std::type_identity_t<E>>> names)
        : _key(key), _kind(FsmParamKind::Enum) {
      for (const auto& entry : names) _enumNames.push_back(entry.first);
      _read = [key, member, table = std::move(names)](A& action, const Engine::FieldReader& fields) {
        action.*member = fields.Enum(key, action.*member, table);
      };
    }

    std::string_view Key() const { return _key; }
    FsmParamKind Kind() const { return _kind; }
    const std::vector<std::string_view>& EnumNames() const { return _enumNames; }

   private:
    friend class FsmParams;
    using ReadFn = std::function<void(A&, const Engine::FieldReader&)>;

    template <typename M>
    static constexpr FsmParamKind KindOf() {
      if constexpr (std::is_same_v<M, bool>) return FsmParamKind::Bool;
      else if constexpr (std::is_same_v<M, int>) return FsmParamKind::Int;
      else if constexpr (std::is_same_v<M, float>) return FsmParamKind::Float;
      else if constexpr (std::is_same_v<M, std::string>) return FsmParamKind::String;
      else if constexpr (std::is_same_v<M, Engine::GameObject*>) return FsmParamKind::Object;
      else if constexpr (std::is_same_v<M, std::vector<std::string>>) return FsmParamKind::Strings;
      else if constexpr (std::is_same_v<M, std::vector<int>>) return FsmParamKind::Ints;
      else if constexpr (std::is_same_v<M, std::vector<float>>) return FsmParamKind::Floats;
      else if constexpr (std::is_same_v<M, std::vector<Engine::GameObject*>>) return FsmParamKind::Objects;
      else if constexpr (std::is_enum_v<M>) static_assert(detail::NoParamKind<M>, "an enum parameter needs its name table");
      else static_assert(detail::NoParamKind<M>, "an action parameter of this kind cannot be authored");
      return FsmParamKind::Bool;
    }

    template <typename M>
    static ReadFn MakeRead(std::string_view key, M A::*member) {
      if constexpr (std::is_same_v<M, bool>) {
        return [key, member](A& a, const Engine::FieldReader& f) { a.*member = f.Bool(key, a.*member); };
      } else if constexpr (std::is_same_v<M, int>) {
        return [key, member](A& a, const Engine::FieldReader& f) { a.*member = f.Int(key, a.*member); };
      } else if constexpr (std::is_same_v<M, float>) {
        return [key, member](A& a, const Engine::FieldReader& f) { a.*member = f.Float(key, a.*member); };
      } else if constexpr (std::is_same_v<M, std::string>) {
        return [key, member](A& a, const Engine::FieldReader& f) { a.*member = f.String(key, a.*member); };
      } else if constexpr (std::is_same_v<M, std::vector<std::string>>) {
        return [key, member](A& a, const Engine::FieldReader& f) {
          if (f.Has(key)) a.*member = f.Strings(key);
        };
      } else if constexpr (std::is_same_v<M, std::vector<float>>) {
        return [key, member](A& a, const Engine::FieldReader& f) {
          if (f.Has(key)) a.*member = f.Floats(key);
        };
      } else if constexpr (std::is_same_v<M, std::vector<int>>) {
        return [key, member](A& a, const Engine::FieldReader& f) {
          if (f.Has(key)) a.*member = ReadInts(f, key);
        };
      } else if constexpr (std::is_same_v<M, Engine::GameObject*>) {
        return [key, member](A& a, const Engine::FieldReader& f) {
          if (!f.Has(key)) return;
          a.*member = nullptr;
          AddObject(a, f.String(key), [member](FsmAction& action, Engine::GameObject* o) {
            static_cast<A&>(action).*member = o;
          });
        };
      } else {
        static_assert(std::is_same_v<M, std::vector<Engine::GameObject*>>);
        return [key, member](A& a, const Engine::FieldReader& f) {
          if (!f.Has(key)) return;
          const std::vector<std::string> paths = f.Strings(key);
          a.*member = std::vector<Engine::GameObject*>(paths.size(), nullptr);
          for (size_t i = 0; i < paths.size(); ++i)
            AddObject(a, paths[i], [member, i](FsmAction& action, Engine::GameObject* o) {
              (static_cast<A&>(action).*member)[i] = o;
            });
        };
      }
    }

    std::string_view _key;
    FsmParamKind _kind;
    std::vector<std::string_view> _enumNames;
    ReadFn _read;
  };

  FsmParams(std::initializer_list<Param> params) : _params(params) {}

  const std::vector<Param>& Items() const { return _params; }
  // Fills `action` from its authored parameters, in table order. Throws SceneDataError (from the
  // reader) at the first bad value.
  void Read(A& action, const Engine::FieldReader& fields) const {
    for (const Param& param : _params) param._read(action, fields);
  }

 private:
  static std::vector<int> ReadInts(const Engine::FieldReader& f, std::string_view key);
  static void AddObject(FsmAction& action, std::string path, std::function<void(FsmAction&, Engine::GameObject*)> set);

  std::vector<Param> _params;
};

// An integer array parameter.
std::vector<int> ReadFsmInts(const Engine::FieldReader& fields, std::string_view key);

template <typename A>
std::vector<int> FsmParams<A>::ReadInts(const Engine::FieldReader& f, std::string_view key) {
  return ReadFsmInts(f, key);
}

template <typename A>
void FsmParams<A>::AddObject(FsmAction& action, std::string path,
                             std::function<void(FsmAction&, Engine::GameObject*)> set) {
  AddFsmObjectParam(action, std::move(path), std::move(set));
}

}  // namespace StateMachine
