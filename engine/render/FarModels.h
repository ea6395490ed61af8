#pragma once
// Cheap stand-ins for our scenery models seen from afar, half their triangles or fewer (a tree
// a third): coarse crowns, no trunk caps. Hung on the registered models' farModel, so a
// MeshBatch merges a far copy of every region beside its full one. Call after registerModelMeshes().
namespace engine {

void registerFarModels();

}  // namespace engine
