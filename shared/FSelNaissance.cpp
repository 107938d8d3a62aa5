#include "FSelNaissance.h"

#include "BoutonVerre.h"
#include "ConditionsRecherche.h"
#include "DataSetModel.h"
#include "Grille.h"
#include "ModeleClients.h"
#include "QrSigma.h"
#include "TailleEcran.h"
#include "UStdCom1Fiche.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

TFrmSelNaissance::TFrmSelNaissance(const QString& Titre, const QString& Modele, const QString& ColonneRecherche, const QStringList& Colonnes,
    const QStringList& Titres, QWidget* parent)
    : QDialog(parent)
    , modele_(Modele)
    , colonneRecherche_(ColonneRecherche)
{
    setObjectName(QStringLiteral("FrmSelNaissance"));
    setWindowTitle(Titre);
    QrListe = new TSQuery(this);
    QrListe->setObjectName(QStringLiteral("QrListe"));
    auto* source = new DataSetModel(QrListe, this);
    source->SetColumns(Colonnes, Titres);
    auto* modele = new TModeleClients(-1, this);
    modele->setSourceModel(source);
    DbgListe = new TGrille(QStringLiteral("DbgListe"), QrListe, modele, this);
    EdRecherche = new QLineEdit(this);
    EdRecherche->setObjectName(QStringLiteral("EdRecherche"));
    BtnValider = BoutonVerre(this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    connect(EdRecherche, &QLineEdit::textChanged, this, &TFrmSelNaissance::Filtrer);
    connect(BtnValider, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(DbgListe, &QTableView::doubleClicked, this, &QDialog::accept);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnValider);
    boutons->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addWidget(new QLabel(QStringLiteral("Rechercher"), this));
    page->addWidget(EdRecherche);
    page->addWidget(DbgListe, 1);
    page->addLayout(boutons);
    TaillerFenetre(*this, {560, 480});
    Filtrer();
}

void TFrmSelNaissance::Filtrer()
{
    ExecuterCommande(
        [this] {
            TConditionsRecherche recherche;
            recherche.Contient(colonneRecherche_, QStringLiteral("NOM"), EdRecherche->text());
            recherche.Preparer(*QrListe, modele_);
            QrListe->Open();
            QrListe->First();
        },
        *QrListe);
}

bool TFrmSelNaissance::Choisi() const
{
    return result() == QDialog::Accepted && !QrListe->IsEmpty();
}

bool SelectCommuneNaissance(QString& Commune, QString& Libelle, QString& Departement)
{
    const auto fenetre = std::make_unique<TFrmSelNaissance>(QStringLiteral("Sélection de la commune de naissance de votre client"),
        QStringLiteral("Select CODE, LIBELLE_COMMUNE, CODE_DEPARTEMENT, CODE_COMMUNE From SAP_COMMUNE%1 Order by LIBELLE_COMMUNE"),
        QStringLiteral("LIBELLE_COMMUNE"), QStringList{QStringLiteral("LIBELLE_COMMUNE"), QStringLiteral("CODE_DEPARTEMENT"), QStringLiteral("CODE")},
        QStringList{QStringLiteral("Commune"), QStringLiteral("Département"), QStringLiteral("Code INSEE")});
    fenetre->exec();
    if (!fenetre->Choisi())
        return false;
    const TSQuery& l = *fenetre->QrListe;
    Commune = l.FieldByName(QStringLiteral("CODE_COMMUNE")).AsString();
    Libelle = l.FieldByName(QStringLiteral("LIBELLE_COMMUNE")).AsString();
    Departement = l.FieldByName(QStringLiteral("CODE_DEPARTEMENT")).AsString();
    return true;
}

bool SelectPaysNaissance(QString& Code, QString& Libelle, bool)
{
    const auto fenetre = std::make_unique<TFrmSelNaissance>(QStringLiteral("Sélection du pays de naissance de votre client"),
        QStringLiteral("Select COG, LIB_COG, SAISIE_COMMUNE From SAP_PAYS_INSEE%1 Order by LIB_COG"), QStringLiteral("LIB_COG"),
        QStringList{QStringLiteral("LIB_COG"), QStringLiteral("COG")}, QStringList{QStringLiteral("Pays"), QStringLiteral("Code INSEE")});
    fenetre->exec();
    if (!fenetre->Choisi())
        return false;
    Code = fenetre->QrListe->FieldByName(QStringLiteral("COG")).AsString();
    Libelle = fenetre->QrListe->FieldByName(QStringLiteral("LIB_COG")).AsString();
    return true;
}
