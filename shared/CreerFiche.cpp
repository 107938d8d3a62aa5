/*
 * Gives a form its window flags, then hides and centres it, leaving the caller to show it.
 */
#include "CreerFiche.h"

#include "TailleEcran.h"

namespace {

void Preparer(QWidget& fiche, Qt::WindowFlags drapeaux)
{
    fiche.setWindowFlags(drapeaux);
    // CreerFicheSelect also tests this attribute after exec(), to free a form that still exists.
    fiche.setAttribute(Qt::WA_DeleteOnClose);
    fiche.hide();
    CentrerFenetre(fiche);
}

} // namespace

void CreerFicheDetail::PreparerFiche(QWidget& fiche)
{
    Preparer(fiche, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void CreerFicheDetail::PreparerFicheMaxSize(QWidget& fiche)
{
    Preparer(fiche, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
}
