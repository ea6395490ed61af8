#pragma once
// Cheap stand-ins for our scenery models seen from afar, a fifth of their triangles or fewer:
// crowns of a few faces, no trunk caps. Hung on the registered models' farModel, so a MeshBatch
// merges a far copy of every region beside its full one. Call after registerModelMeshes().
namespace engine {

void registerFarModels();

}  // namespace engine
