/*
 * Entry window for the VAT thresholds of one year, working on the data module MdSeuilsTVA. The
 * force box governs the four amounts: its state enables or disables them, and a user's clearing
 * has the module compute them again. That state is also applied whenever MajAnnee runs.
 */
#include "FAjoutModSeuilsTVABS.h"

#include "MSeuilsTVA.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TFrmAjoutModSeuilsTVABS::TFrmAjoutModSeuilsTVABS(QWidget* parent)
    : TFrmSaisieAnnuelle(QStringLiteral("FrmAjoutModSeuilsTVABS"), QStringLiteral("Ajout / Modification des seuils de TVA"), MdSeuilsTVA, parent)
{
    FrmAjoutModSeuilsTVABS = this;
    EdAnnee->setToolTip(QStringLiteral("Saisir l'année d'application des seuils"));
    CbxForcerTaux = CaseForcerTaux(QStringLiteral("Cocher cette case pour saisir vous-même les seuils de l'année"));
    auto* grille = new QGridLayout;
    Ligne(grille, QStringLiteral("Année"), {EdAnnee});
    grille->addWidget(CbxForcerTaux, grille->rowCount(), 1, 1, -1);
    Corps->addLayout(grille);

    // The two edits are taken by reference, so each call fills the members it is given.
    // MajMontants goes through all four pointers, hence both calls come before the box is
    // connected.
    const auto groupe = [this](const QString& Titre, const char* Seuil, const char* ColonneSeuil, const char* Tolerance, const char* ColonneTolerance,
                            QLineEdit*& EdSeuil, QLineEdit*& EdTolerance) {
        auto* boite = new QGroupBox(Titre, this);
        auto* lignes = new QGridLayout(boite);
        EdSeuil = Saisie(QString::fromLatin1(Seuil), QString::fromLatin1(ColonneSeuil), 9, {}, boite);
        EdTolerance = Saisie(QString::fromLatin1(Tolerance), QString::fromLatin1(ColonneTolerance), 9, {}, boite);
        Ligne(lignes, QStringLiteral("Seuil franchise en base de TVA"), {EdSeuil});
        Ligne(lignes, QStringLiteral("Seuil de tolérance franchise en base"), {EdTolerance});
        Corps->addWidget(boite);
    };
    groupe(QStringLiteral("Activité de ventes (Marchandises / Hébergement)"), "EdSeuilTVABiens", "SEUILS_TVA_BIENS", "EdSeuilTVATolBiens",
        "SEUILS_TVA_TOLERANCE_BIENS", EdSeuilTVABiens, EdSeuilTVATolBiens);
    groupe(QStringLiteral("Activité de ventes (Services / Activités libérales)"), "EdSeuilTVAServices", "SEUILS_TVA_SERVICES",
        "EdSeuilTVATolServices", "SEUILS_TVA_TOLERANCE_SERVICES", EdSeuilTVAServices, EdSeuilTVATolServices);
    // However the box is ticked, the amounts follow it; only the user's clearing brings back the
    // official amounts.
    connect(CbxForcerTaux, &QCheckBox::toggled, this, &TFrmAjoutModSeuilsTVABS::MajMontants);
    connect(CbxForcerTaux, &QCheckBox::clicked, this, &TFrmAjoutModSeuilsTVABS::CbxForcerTauxClick);
}

TFrmAjoutModSeuilsTVABS::~TFrmAjoutModSeuilsTVABS()
{
    // Another window may have taken the global since; it is cleared only while it still points to
    // this one.
    if (FrmAjoutModSeuilsTVABS == this)
        FrmAjoutModSeuilsTVABS = nullptr;
}

void TFrmAjoutModSeuilsTVABS::MajMontants()
{
    const bool forces = CbxForcerTaux->isChecked();
    for (QLineEdit* montant : {EdSeuilTVABiens, EdSeuilTVATolBiens, EdSeuilTVAServices, EdSeuilTVATolServices})
        montant->setEnabled(forces);
}

void TFrmAjoutModSeuilsTVABS::MajAnnee()
{
    // The base class goes first, then the amounts are set explicitly, because toggled is not
    // emitted when the box keeps the state it had.
    TFrmSaisieAnnuelle::MajAnnee();
    MajMontants();
    if (!MdSeuilsTVA->Ajout)
        FocusControle(EdSeuilTVABiens);
}

void TFrmAjoutModSeuilsTVABS::CbxForcerTauxClick(bool Coche)
{
    // Ticking leaves the amounts as they stand. When the year is unknown, RecalculSeuils ends in
    // Abort before it has written an amount.
    if (!Coche)
        ExecuterCommande([] { MdSeuilsTVA->RecalculSeuils(); }, MdSeuilsTVA->QrSeuilsTVA);
}
