#pragma once

// Placeholder until the renderer lands.
struct MeshSet {};
struct Renderer3D {};
