/*
 * Selects the tagged base constructor, which leaves out the fiscal-year sections.
 */
#include "FEStatRecette_2.h"

TFrmEStatRecette_2::TFrmEStatRecette_2(TFrmStatRecette*, const QString& LibellePoste, const QString& LibelleClient, double Total, double MontantInit)
    : TFrmEStatRecette(TSansExercice{}, LibellePoste, LibelleClient, Total, MontantInit)
{
}
