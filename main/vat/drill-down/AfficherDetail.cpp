/*
 * Turns a kind of detail into its window and runs it modally over the caller. A click result goes
 * first through its message, and reaches a window only when that message is empty.
 */
#include "AfficherDetail.h"

#include "FDetailDeclaTVA.h"
#include "FDetailDeclaTVA_01E.h"
#include "FDetailDeclaTVA_Base.h"
#include "FDetailDeclaTVA_TVA.h"
#include "Messages.h"

void AfficherDetail(TGenreDetail Genre, QWidget* Appelant, TDataSet& Detail, double Montant)
{
    // The switch has no default: a new TGenreDetail value needs its own case, or the pointer stays
    // null at exec.
    QDialog* fenetre = nullptr;
    switch (Genre) {
    case TGenreDetail::Simple:
        fenetre = new TFrmDetailDeclaTVA(Appelant, Detail, Montant);
        break;
    case TGenreDetail::Base:
        fenetre = new TFrmDetailDeclaTVA_Base(Appelant, Detail, Montant);
        break;
    case TGenreDetail::Taxe:
        fenetre = new TFrmDetailDeclaTVA_TVA(Appelant, Detail, Montant);
        break;
    case TGenreDetail::Encaissements:
        fenetre = new TFrmDetailDeclaTVA_01E(Appelant, Detail, Montant);
        break;
    }
    // The windows carry WA_DeleteOnClose, so the pointer must not be used or deleted after this
    // call.
    fenetre->exec();
}

void AfficherDetailClic(const std::optional<TDetailClic>& Detail, QWidget* Appelant, TDataSet& Lignes)
{
    if (!Detail)
        return;
    if (!Detail->Message.isEmpty())
        MessageDlgInfo(Detail->Message);
    else
        AfficherDetail(Detail->Genre, Appelant, Lignes, Detail->Montant);
}
