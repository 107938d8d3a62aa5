/*
 * Builds the account-and-month layout through the base constructor, then shrinks its margins and
 * fonts.
 */
#include "FETresoPDF.h"

TFrmETresoPDF::TFrmETresoPDF(
    TDataSet& Lignes, const QDate& DateDebut, const QDate& DateFin, double TotalRecettes, double TotalDepenses, double SoldeFinal, bool NoirEtBlanc)
    : TFrmETreso(Lignes, DateDebut, DateFin, TotalRecettes, TotalDepenses, SoldeFinal, NoirEtBlanc)
{
    ReduirePourPdf();
}
