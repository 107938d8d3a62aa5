#pragma once
// Fills the add-on's window slots (FenetresComplement.h) with its dialogs.

void RemplirFenetresComplement();
