#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Render {

class SpriteLibrary;

// Makes "SpriteRenderer" and "Camera" available to scene data. Authored fields:
// SpriteRenderer: enabled, sprite, color, flipX, flipY, sortingLayer, sortingOrder, material (a shader
// name, see Shader);
// Camera: enabled, orthographicSize, backgroundColor, cullingMask (a mask, or a list of layer numbers).
// `sprites` must outlive the registry's use.
void RegisterComponents(Engine::ComponentRegistry& registry, SpriteLibrary& sprites);

}  // namespace Render
