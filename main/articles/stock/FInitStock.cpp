/*
 * Records the first movement of an article that has none. OuvrirInitialisationStock appends a row
 * with its fixed type and origin before opening the window, because the constructor displays them;
 * the window adds the choice of article, and the shared base posts the row. The article chosen
 * goes back to the caller as the sign that something was written.
 */
#include "FInitStock.h"

#include "AnnulationSaisie.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

using namespace donnees;

TFrmInitStock::TFrmInitStock(QWidget* parent)
    : TFrmSaisieMouvement(QStringLiteral("FrmInitStock"), QStringLiteral("Initialisation du stock"), QStringLiteral("Valider"),
        QStringLiteral("Enregistrer votre stock"), parent)
{
    FrmInitStock = this;
    EdArtCode = new QComboBox(this);
    EdArtCode->setObjectName(QStringLiteral("EdArtCode"));
    // The blank entry carries no data, so leaving it selected writes an empty code, which the
    // module's check before posting refuses.
    EdArtCode->addItem(QString());
    TDataSet& articles = MdStock->QrArticle;
    for (articles.First(); !articles.Eof(); articles.Next()) {
        const QString code = Champ(articles, "ART_CODE").AsString();
        EdArtCode->addItem(code + QStringLiteral(" - ") + Champ(articles, "ART_LIBCOURT").AsString(), code);
    }
    // The price offered is the purchase price of the article chosen.
    connect(EdArtCode, &QComboBox::currentIndexChanged, this, [this] {
        Rouvrir(MdStock->QrRechPUArticle, {{"ART_CODE", EdArtCode->currentData().toString()}});
        AfficherPrix(MdStock->QrRechPUArticle.IsEmpty() ? 0 : Champ(MdStock->QrRechPUArticle, "ART_PRIX_ACHAT").AsFloat());
        MdStock->QrRechPUArticle.Close();
    });
    Champs->addRow(QStringLiteral("Produit *"), EdArtCode);
    Champs->addRow(QStringLiteral("Entrée / Sortie"), new QLabel(Champ(MdStock->TblDetailStock, "TYPE_STOCK").AsString(), this));
}

TFrmInitStock::~TFrmInitStock()
{
    if (FrmInitStock == this)
        FrmInitStock = nullptr;
}

void TFrmInitStock::EcrireControles()
{
    Champ(MdStock->TblDetailStock, "ART_CODE").SetAsString(EdArtCode->currentData().toString());
}

void TFrmInitStock::reject()
{
    if (!AnnulationConfirmee())
        return;
    if (EnSaisie() || MdStock->TblDetailStock.UpdatesPending())
        Annuler({&MdStock->TblDetailStock});
    TFrmSaisieMouvement::reject();
}

QString OuvrirInitialisationStock(TMdStock& Module)
{
    TDataSet& ligne = Module.TblDetailStock;
    // The empty parameter also keeps TblDetailStockAfterPost from reopening the query, so the
    // cursor stays on the written row and its code can be read at the end.
    Rouvrir(Module.TblDetailStock, {{"ART_CODE", QString()}});
    ligne.Append();
    // Append has run the new-record handler, which filled in the list's current article and a
    // manual origin; these lines have to come after it to replace them.
    Champ(ligne, "ART_CODE").SetAsString(QString());
    Champ(ligne, "TYPE_MAJ").SetAsString(QStringLiteral("Initialisation Stock"));
    Champ(ligne, "TYPE_STOCK").SetAsString(QStringLiteral("Entree"));
    if (CreerFicheSelect(FrmInitStock) != QDialog::Accepted)
        return {};
    return Champ(ligne, "ART_CODE").AsString();
}
