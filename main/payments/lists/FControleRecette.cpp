/*
 * Shows the rows of the base module's coherence query in a dialog, or an information box when the
 * check finds nothing. ControlerCoherenceRecettes is the entry point and opens the dialog only if
 * IncoherencesRecettes returns true. The rows go from the query to a DataSetModel, then through a
 * proxy that changes the alignment of the dates, and on to the grid. The navigation bar works on
 * the same query, so it and the grid share one dataset.
 */
#include "FControleRecette.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "Grille.h"
#include "MBaseFactDev.h"
#include "MListeReglement.h"
#include "Messages.h"
#include "Navigation.h"
#include "TailleEcran.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These values are positions in the SetColumns list of the constructor, so a column inserted
// before the dates must be added here too.
enum Colonne { ColFacture, ColClient, ColReference, ColDateFacture, ColDateReglement };

// The two dates stand centred in their columns.
class TDatesCentrees : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Answers the alignment role itself for the two date columns; other roles and columns pass
    // through to the source model unchanged.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::TextAlignmentRole && (index.column() == ColDateFacture || index.column() == ColDateReglement))
            return int(Qt::AlignCenter);
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

TFrmControleRecette::TFrmControleRecette(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmControleRecette"));
    setWindowTitle(
        QStringLiteral("Facture(s) en erreur lors du controle de cohérence entre montant de la facture et le montant encaissé pour la facture"));
    // Closing deletes the dialog, so it must be created on the heap; the destructor then clears
    // the global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    FrmControleRecette = this;
    TQuery& incoherences = MdBaseFactDev->QrControleCoherence;

    auto* source = new DataSetModel(&incoherences, this);
    source->SetColumns({QStringLiteral("DF_NUM"), QStringLiteral("CLI_RAISOC"), QStringLiteral("DF_REF"), QStringLiteral("DF_DATE"),
                           QStringLiteral("DF_DATE_REGLEE"), QStringLiteral("MNT_FACTURE"), QStringLiteral("MNT_RECETTE")},
        {QStringLiteral("Facture"), QStringLiteral("Client"), QStringLiteral("Référence"), QStringLiteral("Date facture"),
            QStringLiteral("Date règlement"), QStringLiteral("Mnt. Facture"), QStringLiteral("Montant Encaissé")});
    auto* modele = new TDatesCentrees(this);
    modele->setSourceModel(source);
    // The grid displays the proxy but is also given the query itself, the dataset that the
    // navigation bar moves in.
    DbgListe = new TGrille(QStringLiteral("DbgListe"), &incoherences, modele, this);
    Navigation = new TNavigation(&incoherences, this);
    Navigation->ToujoursActifs = true;
    LblAvertissement = new QLabel(QStringLiteral("Des erreurs ont été détectées lors du contrôle de cohérence des encaissements. Veuillez contacter "
                                                 "le support technique (")
            + MailSupport() + QStringLiteral(") afin de les faire corriger."),
        this);
    LblAvertissement->setObjectName(QStringLiteral("LblAvertissement"));
    LblAvertissement->setWordWrap(true);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(DbgListe, 1);
    page->addWidget(LblAvertissement);
    page->addLayout(bas);
    TaillerFenetre(*this, {900, 450});

    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmControleRecette::~TFrmControleRecette()
{
    // The pointer is cleared only if it still designates this dialog, so that a newer one that has
    // replaced it stays published.
    if (FrmControleRecette == this)
        FrmControleRecette = nullptr;
}

void TFrmControleRecette::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The widths are set on the first show only; showing the dialog again keeps those the columns
    // have by then.
    if (dimensionnee_)
        return;
    dimensionnee_ = true;
    // Seven widths, in the order of the seven columns given to SetColumns.
    DbgListe->DimensionnerColonnes({110, 200, 160, 90, 100, 100, 110});
}

void ControlerCoherenceRecettes()
{
    if (IncoherencesRecettes())
        CreerFicheSelect(FrmControleRecette);
    else
        MessageDlgInfo(QStringLiteral("Aucune incohérence détectée"));
}
