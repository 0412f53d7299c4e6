// The Animation Registry.
#pragma once

void ClearAnimRegistry();
void RegisterBuiltinAnims();
