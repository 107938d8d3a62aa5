#include "SaisieEcriture.h"

#include "FEcritureJournal.h"
#include "MEcriture.h"
#include "UStdCom1Fiche.h"

void SaisirEcritureJournal(QWidget* Proprietaire, int TypeEcriture)
{
    ExecuterCommande([Proprietaire, TypeEcriture] {
        // The entry lives with its window: whatever is left unsaved goes with both.
        TMdEcriture module;
        TFrmEcritureJournal fenetre(Proprietaire, module, true, TypeEcriture);
        fenetre.exec();
    });
}
