// The monster types of a new game: built-ins, the main actor file and the optional extra file.
#include "content/actor_defs.h"
#include "content/actor_file.h"
#include "core/paths.h"
#include "world/new_game.h"

void SetUpMonsterTypes() {
    ClearActorDefTable();
    BuildBuiltInActorDefs();
    SetUpActorDefs();
    char path[kPathSize];
    if (!FormatPath(path, sizeof path, "%s/data/actors.zka", gDefinitionsBase)) return;
    if (!LoadActorDefFile(path, gActorTable, kActorTableSize, false)) return;
    for (ActorDef* def : gActorTable) {
        if (def && def->loadedFromFile) ResetActorDefAnimations(def);
    }
}
