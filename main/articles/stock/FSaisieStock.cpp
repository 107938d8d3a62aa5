/*
 * Completes the shared entry window with the direction of the movement, for the article current in
 * the stock list. Closing it with a row unfinished or unwritten asks whether to record; only a yes
 * that fails to record keeps the window open.
 */
#include "FSaisieStock.h"

#include "Messages.h"
#include "OutilsDonnees.h"
#include "UStdCom1.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

using namespace donnees;

TFrmSaisieStock::TFrmSaisieStock(QWidget* parent)
    : TFrmSaisieMouvement(QStringLiteral("FrmSaisieStock"), QStringLiteral("Saisie manuelle de stock"), QStringLiteral("Enregistrer"),
        QStringLiteral("Enregistrer votre saisie"), parent)
{
    FrmSaisieStock = this;
    TDataSet& article = MdStock->TblStock;
    EdTypeStock = new QComboBox(this);
    EdTypeStock->setObjectName(QStringLiteral("EdTypeStock"));
    EdTypeStock->addItem(QString());
    EdTypeStock->addItems(LibellesListe(MdStock->QrTypeStock));
    Champs->addRow(QStringLiteral("Produit"),
        new QLabel(Champ(article, "ART_CODE").AsString() + QStringLiteral(" ") + Champ(article, "ART_LIBCOURT").AsString(), this));
    Champs->addRow(QStringLiteral("Entrée / Sortie *"), EdTypeStock);
}

TFrmSaisieStock::~TFrmSaisieStock()
{
    if (FrmSaisieStock == this)
        FrmSaisieStock = nullptr;
}

void TFrmSaisieStock::EcrireControles()
{
    // The list label goes into the row as it is, and the module compares it with 'Entree' and
    // 'Sortie', so the labels in PARAMS must be spelt that way.
    Champ(MdStock->TblDetailStock, "TYPE_STOCK").SetAsString(EdTypeStock->currentText());
}

void TFrmSaisieStock::reject()
{
    if (EnSaisie() || MdStock->TblDetailStock.UpdatesPending()) {
        if (MessageDlgInfoAsk(QStringLiteral("Voulez-vous enregistrer votre saisie avant de fermer la fenêtre ?"))) {
            if (!Enregistrer())
                return;
        } else
            Annuler({&MdStock->TblDetailStock});
    }
    // Reached after a successful recording too, so a rejected result does not mean that nothing
    // was written.
    TFrmSaisieMouvement::reject();
}
