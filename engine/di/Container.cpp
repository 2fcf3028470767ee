/*
 * Records bindings, makes or adopts the objects behind them and fills their needs. A declaration
 * adds a Binding and, unless it is transient, obtains its instance at once; recipes call back into
 * Get for what an object needs, so making one object can recurse into making others. The stack in
 * steps_ follows that recursion, to detect cycles and to name the receiver in errors. Bindings
 * come first, then Initialize, then Dispose, which the destructor also calls before it destroys
 * the owned objects.
 */
#include "engine/di/Container.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/di/ContainerRoot.h"
#include "engine/di/SceneBindingExtension.h"

namespace engine::di {

// Pushes the object being made or injected; a key already on the stack is a cycle.
class Container::StepGuard {
  public:
    // The step keeps the address of `id`, so that string must outlive the guard. When the
    // constructor throws, nothing has been pushed and the destructor does not run, so the stack
    // stays balanced.
    StepGuard(Container& c, TypeKey key, const std::string& id, const TypeRecipe* recipe, const Component* component) : c_(c) {
        // With A and B on the stack, a new request for A reports "A -> B -> A". The identifier
        // counts too: the same class under two identifiers is not a cycle.
        for (const Step& s : c.steps_)
            if (s.key == key && *s.id == id) throw Error("injection cycle: " + c.Chain(recipe ? recipe->name : key.Name()));
        c.steps_.push_back({key, &id, recipe, component});
    }
    ~StepGuard() { c_.steps_.pop_back(); }
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

  private:
    Container& c_;
};

// Sized for a game's composition root, so declaring its bindings reallocates little.
Container::Container() {
    steps_.reserve(16);
    bindings_.reserve(64);
    index_.reserve(64);
    owned_.reserve(64);
    shared_.reserve(64);
}

// Extensions are torn down while the owned objects still exist. These then go in reverse order of
// entry, so an object made for another's constructor, which was entered first, outlives it.
Container::~Container() {
    Dispose();
    for (size_t i = owned_.size(); i-- > 0;)
        if (owned_[i].destroy) owned_[i].destroy(owned_[i].object);
}

// --- extensions ----------------------------------------------------------------------------------

void Container::AddExtension(std::unique_ptr<Extension> e, std::type_index type) {
    // One extension per exact type. It is stored and knows its container before OnAdded runs, so
    // that hook can already declare bindings.
    if (FindExtension(type)) throw Error("the container has a " + DemangledName(type) + " already");
    Extension& ref = *e;
    ref.container_ = this;
    extensions_.emplace_back(type, std::move(e));
    ref.OnAdded(*this);
}

Extension* Container::FindExtension(std::type_index type) const {
    for (const auto& [t, e] : extensions_)
        if (t == type) return e.get();
    return nullptr;
}

// --- messages ------------------------------------------------------------------------------------

std::string Container::KeyText(TypeKey key, const std::string& id) {
    const TypeRecipe* r = TypeRecipe::FindByKey(key);
    std::string name = r ? r->name : key.Name();
    if (!id.empty()) name += " (identifier \"" + id + "\")";
    return name;
}

// Describes the innermost step, then the path to it: with A making B, the text is "B, in A -> B".
std::string Container::Receiver() const {
    if (steps_.empty()) return "a Resolve call";
    const Step& s = steps_.back();
    std::string r = s.recipe ? s.recipe->name : KeyText(s.key, "");
    if (s.component) r += " on \"" + s.component->gameObject().Path() + "\"";
    if (steps_.size() > 1) r += ", in " + Chain("");
    return r;
}

std::string Container::Chain(const std::string& last) const {
    std::string out;
    for (const Step& s : steps_) {
        if (!out.empty()) out += " -> ";
        out += s.recipe ? s.recipe->name : KeyText(s.key, "");
    }
    if (!last.empty()) out += " -> " + last;
    return out;
}

// --- lookup --------------------------------------------------------------------------------------

Container::Binding* Container::FindBinding(TypeKey key, const std::string& id) {
    // Keys without an identifier go through the found_ cache first. The shift by 57 leaves the top
    // seven bits of the product, 0 to 127, which fits the 128 slots; the mask needs a power of
    // two, and a larger table would need a smaller shift. A miss leaves `slot` at the empty place
    // where the probe stopped.
    const void* name = key.tag();
    std::size_t slot = 0;
    if (id.empty()) {
        const std::size_t mask = found_.size() - 1;
        slot = static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(name) * 0x9E3779B97F4A7C15ull) >> 57) & mask;
        while (found_[slot].first) {
            if (found_[slot].first == name) return found_[slot].second;
            slot = (slot + 1) & mask;
        }
    }
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    for (Binding* b : it->second)
        if (b->id == id) {
            // Bindings are never taken back: one found stays the answer.
            if (id.empty() && foundCount_ < found_.size() / 2) {
                // Nothing was inserted since the probe, so `slot` is still free. Stopping at 64
                // entries keeps empty slots in the table, without which the probe loop could run
                // forever. Misses are not cached, so a binding declared later is still found.
                found_[slot] = {name, b};
                ++foundCount_;
            }
            return b;
        }
    return nullptr;
}

Container::Early* Container::FindEarly(TypeKey key, const std::string& id) {
    for (Early& e : early_)
        if (e.key == key && e.id == id) return &e;
    return nullptr;
}

void* Container::Get(TypeKey key, const std::string& id) {
    if (Binding* b = FindBinding(key, id)) {
        if (b->form == Form::Transient) return MakeFor(*b);
        if (b->instance) return b->instance;
        if (b->form == Form::Single) return MakeFor(*b);  // its own making is on the stack: a cycle
        // Reached by a Component binding whose component is still being added: its instance is set
        // only once `add` has returned.
        throw Error("injection cycle: " + Chain(KeyText(key, id)));
    }
    if (Early* e = FindEarly(key, id)) return e->object;
    // A concrete plain class whose binding may still come: made now, adopted by that binding.
    const TypeRecipe* r = TypeRecipe::FindByKey(key);
    // Only an object being made or injected may cause an early making, and only before Initialize;
    // a bare Resolve of an unbound class is an error. The receiver is saved as text because its
    // step will be gone when a later declaration has to name it.
    if (!initialized_ && !steps_.empty() && r && r->makeable) {
        std::string neededBy = Receiver();
        void* object = Make(*r, key, id);
        early_.push_back({key, id, object, r, std::move(neededBy)});
        AddShared(r->identity(object));
        return object;
    }
    throw Error("missing binding: " + KeyText(key, id) + ", needed by " + Receiver());
}

// --- making and injecting ------------------------------------------------------------------------

void* Container::Make(const TypeRecipe& recipe, TypeKey key, const std::string& id) {
    // The order matters: constructor, ownership, fields, Init, and only then the extensions, which
    // thus see a finished object.
    StepGuard step(*this, key, id, &recipe, nullptr);
    if (!recipe.make)
        throw Error(recipe.name + " cannot be made by the container: list its constructor parameters with Construct<...>()");
    void* object = recipe.make(*this);
    // Owned before its fields are filled, so that an object whose injection throws is still
    // destroyed with the container.
    owned_.push_back({object, recipe.destroy});
    recipe.injectFields(object, *this);
    recipe.runInits(object);
    Held(object, recipe, nullptr);
    return object;
}

void* Container::MakeObject(const TypeRecipe& recipe) {
    static const std::string none;
    return Make(recipe, recipe.key, none);
}

// `b` stays valid while nested makings run, because bindings live on the heap. A Single gets its
// instance only after Make returns, so a request for it in between meets the step guard. The
// upcast is needed because a base class may lie at another address than the object itself.
void* Container::MakeFor(Binding& b) {
    void* object = Make(*b.concrete, b.key->key, b.id);
    void* asKey = b.upcast(object);
    if (b.form == Form::Single) {
        b.instance = asKey;
        AddShared(b.concrete->identity(object));
    }
    return asKey;
}

// For objects that exist already: nothing is added to owned_, so the container will not destroy
// them. The step uses the class's own key without an identifier, whatever key the object is bound
// to.
void Container::InjectInto(void* object, const TypeRecipe& recipe, const Component* component) {
    static const std::string none;
    StepGuard step(*this, recipe.key, none, &recipe, component);
    recipe.injectFields(object, *this);
    recipe.runInits(object);
}

// The walk is by index and rereads the size, so an extension added from within OnHeld does not
// break it and is told as well.
void Container::Held(void* object, const TypeRecipe& recipe, Component* component) {
    HeldObject h{object, &recipe, Ref<Component>(component ? component : recipe.asComponent(object))};
    for (size_t i = 0; i < extensions_.size(); ++i) extensions_[i].second->OnHeld(h);
}

// An object bound under two keys is entered twice, which the binary search tolerates. std::less
// gives a total order even for pointers to unrelated objects, which plain < does not promise.
void Container::AddShared(const void* identity) {
    // Kept in order: every component a level starts asks whether it is one of them.
    shared_.insert(std::upper_bound(shared_.begin(), shared_.end(), identity, std::less<const void*>()), identity);
}

bool Container::IsSharedInstance(const Component& component) const {
    // The cast yields the address of the complete object, whichever base it is reached through;
    // entries in shared_ must be of that kind to match.
    const void* id = dynamic_cast<const void*>(&component);
    return std::binary_search(shared_.begin(), shared_.end(), id, std::less<const void*>());
}

bool Container::InjectComponent(Component& component, const TypeRecipe* fallback) {
    // A shared instance had its needs filled when it was declared or made; going on would run its
    // Init a second time.
    if (IsSharedInstance(component)) return false;
    const TypeRecipe* r = TypeRecipe::Find(typeid(component));
    void* object = const_cast<void*>(dynamic_cast<const void*>(&component));
    // The type must match exactly: the recipe of a base class would leave the needs of the derived
    // class unfilled without any error.
    if (!r && fallback && fallback->type == std::type_index(typeid(component))) r = fallback;
    if (!r)
        throw Error(component.TypeName() + " on \"" + component.gameObject().Path() +
                    "\" is not a registered component type, so the container cannot tell what it needs; register it");
    if (r->hasNeeds) InjectInto(object, *r, &component);
    return true;
}

// --- declarations --------------------------------------------------------------------------------

Container::Binding& Container::AddBinding(const TypeRecipe& key, std::string id, Form form, const TypeRecipe* concrete,
                                          void* (*upcast)(void*)) {
    // Allocated singly, because index_, found_ and callers up the stack hold pointers to bindings
    // while the vector grows.
    bindings_.push_back(std::make_unique<Binding>(Binding{&key, std::move(id), form, concrete, upcast, nullptr}));
    Binding& b = *bindings_.back();
    index_[key.key].push_back(&b);
    return b;
}

// For bindings that bring their own object. An early object cannot be replaced by it, since a
// receiver already holds the early one; DeclareMade can adopt instead.
void Container::CheckFree(const TypeRecipe& key, const std::string& id, const char* form) {
    if (FindBinding(key.key, id)) throw Error(KeyText(key.key, id) + " is bound twice");
    if (Early* e = FindEarly(key.key, id))
        throw Error(KeyText(key.key, id) + " was needed by " + e->neededBy + " before its binding; " + form +
                    " must be bound before the objects that need it");
}

void Container::DeclareMade(const TypeRecipe& key, std::string id, const TypeRecipe& concrete, void* (*upcast)(void*),
                            bool shared) {
    if (FindBinding(key.key, id)) throw Error(KeyText(key.key, id) + " is bound twice");
    const Form form = shared ? Form::Single : Form::Transient;
    if (Early* e = FindEarly(key.key, id)) {
        // An early object has exactly the key's own class, so a binding To a derived class fails
        // here. The check also makes the upcast below valid, as it takes a pointer to the concrete
        // class.
        if (e->recipe->type != concrete.type)
            throw Error(KeyText(key.key, id) + " was made as a " + e->recipe->name + " for " + e->neededBy +
                        " before its binding, which makes a " + concrete.name + "; declare the binding before " + e->neededBy);
        // The early object was made for one receiver; a transient binding makes new ones from now on.
        Binding& b = AddBinding(key, std::move(id), form, &concrete, upcast);
        if (shared) b.instance = upcast(e->object);
        // AddBinding leaves early_ alone, so `e` still points into it. The object stays in owned_
        // and shared_, where it was entered when made.
        early_.erase(early_.begin() + (e - early_.data()));
        return;
    }
    Binding& b = AddBinding(key, std::move(id), form, &concrete, upcast);
    if (shared) MakeFor(b);
}

// `keyPointer` is the object seen as the key's type and is what Get hands out; `object` is the
// same one as the recipe's type. The instance is set before injection, so a dependency made
// meanwhile can already receive it. It is not entered in owned_.
void Container::DeclareInstance(const TypeRecipe& key, std::string id, void* keyPointer, void* object, const TypeRecipe& recipe) {
    CheckFree(key, id, "a given instance");
    Binding& b = AddBinding(key, std::move(id), Form::Instance, &recipe, nullptr);
    b.instance = keyPointer;
    AddShared(recipe.identity(object));
    Component* c = recipe.asComponent(object);
    InjectInto(object, recipe, c);
    Held(object, recipe, c);
}

void Container::DeclareComponent(const TypeRecipe& key, std::string id, const TypeRecipe& concrete, void* (*upcast)(void*),
                                 Component& (*add)(SceneObject&)) {
    auto* scenes = FindExtension<SceneBindingExtension>();
    if (!scenes)
        throw Error("binding " + KeyText(key.key, id) +
                    " to a component on a new scene object needs the scene-binding "
                    "extension; add it to the container before the bindings");
    CheckFree(key, id, "a scene component");
    Binding& b = AddBinding(key, std::move(id), Form::Component, &concrete, upcast);
    // Uses b.id because `id` has been moved from; the binding's copy also outlives the guard.
    StepGuard step(*this, key.key, b.id, &concrete, nullptr);
    SceneObject& o = scenes->CreateObject(concrete.name);
    Component& c = add(o);
    void* object = const_cast<void*>(dynamic_cast<const void*>(&c));
    // Set before the fields are filled, so that whatever is made for them can refer back to this
    // component.
    b.instance = upcast(object);
    AddShared(object);
    // Lets error messages name the scene object's path. Nested steps have been popped by now, so
    // the last one is this component's own.
    steps_.back().component = &c;
    // Fields first, so its creation hook sees them; Init once it is awake.
    concrete.injectFields(object, *this);
    o.SetActive(true);
    concrete.runInits(object);
    Held(object, concrete, &c);
}

// --- phases --------------------------------------------------------------------------------------

void Container::Initialize() {
    if (initialized_) return;
    // An early object left here has no binding to adopt it. The check precedes the flag, so a
    // failure leaves the container uninitialised.
    if (!early_.empty()) {
        const Early& e = early_.front();
        throw Error(e.recipe->name + " was made for " + e.neededBy + " before any binding of it, and no binding of " +
                    KeyText(e.key, e.id) + " followed; bind it in the container");
    }
    // Set before the extensions run: what they make now can no longer cause early makings, so an
    // unbound need is reported as a missing binding.
    initialized_ = true;
    for (size_t i = 0; i < extensions_.size(); ++i) extensions_[i].second->OnInitialize(*this);
}

void Container::Dispose() {
    if (disposed_) return;
    // Set first, so that a call from within an OnDispose, or the later one from the destructor,
    // does nothing.
    disposed_ = true;
    for (size_t i = extensions_.size(); i-- > 0;) {
        // One failing extension must not keep the others from their turn, and an exception leaving
        // the destructor would end the program.
        try {
            extensions_[i].second->OnDispose(*this);
        } catch (const std::exception& e) {
            Log::Errorf("tearing down the container ({}): {}", DemangledName(extensions_[i].first), e.what());
        }
    }
}

}  // namespace engine::di
