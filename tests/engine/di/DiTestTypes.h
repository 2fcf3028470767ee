/*
 * Gives container tests a set of classes that state their needs in a static Dependencies function:
 * pointer fields to fill, an Init method to run, or named constructor arguments. The plain structs
 * form chains, a ring, interface and named bindings and disposable pairs; the Behaviour classes
 * ask for injection from Awake or Start, and the command changes an injected LevelModel. What the
 * container did can be read from the pointers, the counters and one shared log. Nothing here
 * empties that log, so a test that compares its whole content has to clear it first.
 */
#pragma once
// Small injectable classes shaped like the game's models, controllers and managers. Each writes to
// one log when it is made and when its Init runs, so tests can read the order.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/di/CommandDispatcher.h"
#include "engine/di/ContainerRoot.h"
#include "engine/di/ICommand.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"

namespace ditest {

// The static local of an inline function is one object for the whole program, so each unit that
// includes this header reads and writes the same list. It is built on the first call, which makes
// it usable even from a static initialiser.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}
inline void Note(std::string s) { Log().push_back(std::move(s)); }

struct LevelModel {
    LevelModel() { Note("make LevelModel"); }
    void Init() { Note("init LevelModel"); }
    int currentLevel = 1;
    static void Dependencies(engine::di::Needs<LevelModel>& n) { n.Init(&LevelModel::Init); }
};

struct LevelMap {
    LevelMap() { Note("make LevelMap"); }
    // The text records whether the field was filled before Init ran: "model set" means injection
    // came first, "model none" that Init ran too early or the need was never met. The parentheses
    // are needed because + binds tighter than ?:.
    void Init() { Note(std::string("init LevelMap, model ") + (model ? "set" : "none")); }
    LevelModel* model = nullptr;
    static void Dependencies(engine::di::Needs<LevelMap>& n) {
        n.Field(&LevelMap::model);
        n.Init(&LevelMap::Init);
    }
};

// Needs the map, whose binding is declared after the menu's.
struct Menu {
    Menu() { Note("make Menu"); }
    void Init() { Note(std::string("init Menu, map ") + (map ? "set" : "none")); }
    LevelMap* map = nullptr;
    // With LevelMap's own need this makes a chain of three, Menu to LevelMap to LevelModel, and
    // the "map set" line shows that the middle link was in place by Menu's Init.
    static void Dependencies(engine::di::Needs<Menu>& n) {
        n.Field(&Menu::map);
        n.Init(&Menu::Init);
    }
};

class IVibration {
  public:
    virtual ~IVibration() = default;
    virtual int Strength() const = 0;
};
class Taptic final : public IVibration {
  public:
    Taptic() { Note("make Taptic"); }
    int Strength() const override { return 3; }
};

// Bound per injection: each receiver its own.
struct GameControl {
    // One line per instance: when Popup and Hud each get their own, the log holds two of these and
    // their control pointers differ.
    GameControl() { Note("make GameControl"); }
    int restarts = 0;
};
struct Popup {
    GameControl* control = nullptr;
    IVibration* vibration = nullptr;
    static void Dependencies(engine::di::Needs<Popup>& n) {
        n.Field(&Popup::control);
        n.Field(&Popup::vibration);
    }
};
struct Hud {
    GameControl* control = nullptr;
    static void Dependencies(engine::di::Needs<Hud>& n) { n.Field(&Hud::control); }
};

// Two classes implement this one interface, so the type alone can't pick a binding and the
// receivers below ask by name. Kind tells which one arrived.
class SwitchModel {
  public:
    virtual ~SwitchModel() = default;
    virtual std::string Kind() const = 0;
};
class SwitchSoundModel final : public SwitchModel {
  public:
    std::string Kind() const override { return "sound"; }
};
class SwitchVibroModel final : public SwitchModel {
  public:
    std::string Kind() const override { return "vibro"; }
};

class SoundSwitcher {
  public:
    // Calls Kind on the argument while constructing, so the model must be a finished object and
    // not null. With the sound model the log reads "make SoundSwitcher with sound".
    explicit SoundSwitcher(SwitchModel* model) : model_(model) { Note("make SoundSwitcher with " + model->Kind()); }
    static void Dependencies(engine::di::Needs<SoundSwitcher>& n) { n.Construct<SwitchModel*>({"soundSwitcherModel"}); }
    SwitchModel* model() const { return model_; }

  private:
    SwitchModel* model_;
};
class VibroSwitcher {
  public:
    VibroSwitcher(LevelModel* level, SwitchModel* model) : level_(level), model_(model) {}
    static void Dependencies(engine::di::Needs<VibroSwitcher>& n) {
        // Names pair with the template types by position, and the types follow the constructor's
        // parameters. Reordering one list alone would ask for the wrong binding.
        n.Construct<LevelModel*, SwitchModel*>({"", "vibroSwitcherModel"});
        // Mixes both ways of injection: this field can only be set once the constructor has run,
        // and its name differs from the constructor's, so other and model_ may point to different
        // objects.
        n.Field(&VibroSwitcher::other, "soundSwitcherModel");
    }
    LevelModel* level_;
    SwitchModel* model_;
    SwitchModel* other = nullptr;
};

// A needs B, B needs C and C needs A. Forward declarations are enough, since each Dependencies
// only names a member of pointer type.
struct CycleB;
struct CycleA {
    CycleB* b = nullptr;
    static void Dependencies(engine::di::Needs<CycleA>& n) { n.Field(&CycleA::b); }
};
struct CycleC;
struct CycleB {
    CycleC* c = nullptr;
    static void Dependencies(engine::di::Needs<CycleB>& n) { n.Field(&CycleB::c); }
};
struct CycleC {
    CycleA* a = nullptr;
    static void Dependencies(engine::di::Needs<CycleC>& n) { n.Field(&CycleC::a); }
};

// Needs an interface that nothing binds.
struct Shaker {
    IVibration* vibration = nullptr;
    static void Dependencies(engine::di::Needs<Shaker>& n) { n.Field(&Shaker::vibration); }
};

class Disposer : public engine::di::IDisposable {
  public:
    void Dispose() override { Note("dispose " + name); }
    std::string name = "Disposer";
};
// The name is set in the constructor and read when Dispose runs, so the log shows "dispose A" or
// "dispose B" and with that the order of disposal.
struct DisposerA : Disposer {
    DisposerA() { name = "A"; }
};
struct DisposerB : Disposer {
    DisposerB() { name = "B"; }
    DisposerA* a = nullptr;
    static void Dependencies(engine::di::Needs<DisposerB>& n) { n.Field(&DisposerB::a); }
};

// --- scene components ------------------------------------------------------------------------

// A manager on a new scene object: records what it saw in its creation hook.
class EventHub : public engine::Behaviour {
  public:
    LevelModel* model = nullptr;
    bool modelSetAtAwake = false;
    // A count rather than a flag, so that a second injection that ran Init again would show as 2.
    int inits = 0;
    void Init() {
        ++inits;
        Note("init EventHub");
    }
    static void Dependencies(engine::di::Needs<EventHub>& n) {
        n.Field(&EventHub::model);
        n.Init(&EventHub::Init);
    }

  protected:
    void Awake() override {
        // Read before the injection call below, so the flag reports only what was set ahead of
        // Awake.
        modelSetAtAwake = model != nullptr;
        Note("awake EventHub");
        // Asks for injection like any scene component; the container skips its own instance.
        engine::di::ContainerRoot::InjectIntoAll(*this);
    }
};

class ISceneLoader {
  public:
    virtual ~ISceneLoader() = default;
    virtual std::string Which() const = 0;
};
// Has two polymorphic bases, so its ISceneLoader pointer and its Behaviour pointer generally hold
// different addresses; a conversion between them has to go through the real types.
class DummyLoader final : public engine::Behaviour, public ISceneLoader {
  public:
    std::string Which() const override { return "dummy"; }
};

// Asks for injection before its first frame step.
class SelfInjecting : public engine::Behaviour {
  public:
    LevelModel* model = nullptr;
    engine::Ref<EventHub> hub;
    int inits = 0;
    void Init() {
        ++inits;
        Note("init SelfInjecting");
    }
    static void Dependencies(engine::di::Needs<SelfInjecting>& n) {
        n.Field(&SelfInjecting::model);
        n.Field(&SelfInjecting::hub);
        n.Init(&SelfInjecting::Init);
    }

  protected:
    void Start() override { engine::di::ContainerRoot::InjectIntoAll(*this); }
};

// A base that lists its needs and injects itself; the derived class lists nothing of its own.
class InjectingBase : public engine::Behaviour {
  public:
    LevelModel* model = nullptr;
    static void Dependencies(engine::di::Needs<InjectingBase>& n) { n.Field(&InjectingBase::model); }

  protected:
    void Start() override {
        engine::Component& self = *this;  // the static type tells nothing: the dynamic one counts
        engine::di::ContainerRoot::InjectIntoAll(self, nullptr);
    }
};
class DerivedInjecting final : public InjectingBase {
  public:
    // No list names this field: the inherited Dependencies mentions only model, which is what sets
    // the two apart after an injection.
    IVibration* vibration = nullptr;
};

// --- commands --------------------------------------------------------------------------------

class LoadLevelCommand final : public engine::di::ICommand {
  public:
    LoadLevelCommand() { Note("make LoadLevelCommand"); }
    // Needs model injected beforehand and an int as first argument: at(0) throws on an empty list,
    // and any_cast throws for another type, even long. An argument of 4 sets currentLevel to 4 and
    // logs "execute LoadLevelCommand 4".
    void Execute(const std::vector<std::any>& args) override {
        model->currentLevel = std::any_cast<int>(args.at(0));
        Note("execute LoadLevelCommand " + std::to_string(model->currentLevel));
    }
    static void Dependencies(engine::di::Needs<LoadLevelCommand>& n) { n.Field(&LoadLevelCommand::model); }
    LevelModel* model = nullptr;
};
class NeverRegistered final : public engine::di::ICommand {
  public:
    void Execute(const std::vector<std::any>&) override {}
};

// Holds the dispatcher, bound before any command is registered.
struct LevelMapItem {
    engine::di::CommandDispatcher* dispatcher = nullptr;
    static void Dependencies(engine::di::Needs<LevelMapItem>& n) { n.Field(&LevelMapItem::dispatcher); }
};

}  // namespace ditest
