#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetReference.h"
#include "engine/content/Catalog.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class SceneObject;

namespace detail {
struct LoadOp;
struct SceneOp;
struct ContentState;
struct BoundRelease;
}  // namespace detail

enum class LoadStatus { None, Loading, Succeeded, Failed };
enum class LoadSceneMode { Single, Additive };

/// One load of an asset by address. Copies share the load; one Release gives it up for all of them.
/// Every load holds the asset in memory until it is released (two loads of an address share the asset).
class AssetHandle {
public:
    AssetHandle() = default;

    /// True until released (a failed load is valid too, until released).
    bool IsValid() const;
    bool IsDone() const;
    LoadStatus Status() const;
    const std::string& Address() const;
    /// Why the load failed.
    const std::string& Error() const;
    /// The asset once the load succeeded; null before, on failure and after release.
    Object* Result() const;
    template <class T>
    T* ResultAs() const {
        return dynamic_cast<T*>(Result());
    }
    /// Called when the load completes (on a later frame than the load started); at once when it has.
    void OnComplete(std::function<void(const AssetHandle&)> fn) const;
    /// Completes the load now, on the calling thread (the blocking wait), and returns the asset.
    Object* WaitForCompletion() const;
    /// Gives the load up; the asset is freed once no load holds it.
    void Release() const;
    /// Releases the handle when the object is destroyed.
    void BindTo(SceneObject& owner) const;

    bool operator==(const AssetHandle& other) const { return op_ == other.op_; }

private:
    friend class Content;
    explicit AssetHandle(std::shared_ptr<detail::LoadOp> op) : op_(std::move(op)) {}
    std::shared_ptr<detail::LoadOp> op_;
};

/// One scene load by address; it stays valid until the scene is unloaded.
class SceneHandle {
public:
    SceneHandle() = default;

    bool IsValid() const;
    bool IsDone() const;
    LoadStatus Status() const;
    const std::string& Address() const;
    const std::string& Error() const;
    /// The loaded scene; null before completion, on failure and once unloaded.
    Scene* GetScene() const;
    void OnComplete(std::function<void(const SceneHandle&)> fn) const;
    /// Completes the load now (the blocking wait).
    Scene* WaitForCompletion() const;
    /// Wakes a scene loaded with activateOnLoad false.
    void Activate() const;

    bool operator==(const SceneHandle& other) const { return op_ == other.op_; }

private:
    friend class Content;
    explicit SceneHandle(std::shared_ptr<detail::SceneOp> op) : op_(std::move(op)) {}
    std::shared_ptr<detail::SceneOp> op_;
};

/// Content loaded by address through the catalog of the current engine. Loads complete in the engine's
/// load phase of a later frame, never inside the call; failures are logged with the address and the file.
class Content {
public:
    /// Reads <dir>/catalog.json into the current engine. On any problem the catalog stays as it was and
    /// every problem is returned.
    static std::vector<std::string> Mount(const std::string& dir);
    static const Catalog& GetCatalog();

    static AssetHandle Load(const std::string& address);
    /// Fails when the catalog lists the address under another kind.
    static AssetHandle Load(const std::string& address, std::string_view kind);
    static AssetHandle Load(const AssetReference& reference);

    /// Single mode replaces every loaded scene but the keep-across-loads one. Among scene loads that complete
    /// in one frame, higher priority goes first.
    static SceneHandle LoadScene(const std::string& address, LoadSceneMode mode = LoadSceneMode::Single,
                                 bool activateOnLoad = true, int priority = 100);
    static SceneHandle LoadScene(const AssetReference& reference, LoadSceneMode mode = LoadSceneMode::Single,
                                 bool activateOnLoad = true, int priority = 100);
    /// Unloads the handle's scene on a later frame and gives the handle up; done gets whether a scene went.
    static void UnloadScene(const SceneHandle& handle, std::function<void(bool)> done = {});

    /// A built-in resource by path ("AssetBundle/<group>/<name>"): loaded at once and kept while the engine
    /// lives; null (with a logged error) when there is none.
    static Object* LoadResource(const std::string& path);

    /// Whether an asset of the address is in memory now.
    static bool IsInMemory(const std::string& address);
    static int AssetsInMemory();

private:
    friend struct detail::ContentState;
    friend struct detail::BoundRelease;
    friend class AssetHandle;
    friend class SceneHandle;
    static AssetHandle HandleFor(std::shared_ptr<detail::LoadOp> op);
    static SceneHandle HandleFor(std::shared_ptr<detail::SceneOp> op);
    static void ReleaseOp(detail::LoadOp& op);
    static void ActivateScene(detail::SceneOp& op);
};

}  // namespace engine
