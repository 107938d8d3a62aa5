/*
 * Chooses the base constructor without fiscal-year sections; columns, captions and rows stay the
 * same.
 */
#include "FEStatAchat_2.h"

TFrmEStatAchat_2::TFrmEStatAchat_2(TFrmStatAchat*, const QString& LibellePoste, const QString& LibelleFournisseur, double Total, double MontantInit)
    : TFrmEStatAchat(TSansExercice{}, LibellePoste, LibelleFournisseur, Total, MontantInit)
{
}
