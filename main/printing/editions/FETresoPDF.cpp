/*
 * Builds the TFrmETreso layout with the same arguments, then calls ReduirePourPdf on the finished
 * result.
 */
#include "FETresoPDF.h"

TFrmETresoPDF::TFrmETresoPDF(
    const QDate& DateDebut, const QDate& DateFin, double TotalRecettes, double TotalDepenses, double SoldeFinal, bool NoirEtBlanc)
    : TFrmETreso(DateDebut, DateFin, TotalRecettes, TotalDepenses, SoldeFinal, NoirEtBlanc)
{
    ReduirePourPdf();
}
