/*
 * Lists the cooperative's members and adds one from a typed SIRET. The page changes and the
 * handling of the appended row are left to the shared list-and-detail actions, which are given
 * this screen's TblCoopEntreprise and its HNouveau and HWModification flags. Creation only
 * prepares the row and the empty field; the lookup and the filling happen in Module when the user
 * saves, and a success leads back to the list page.
 */
#include "FCooperative_Ent.h"

#include "Abort.h"
#include "MCooperative_Ent.h"
#include "Messages.h"
#include "TexteErreur.h"
#include "UHeritage.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

TFrmCooperative_Ent::TFrmCooperative_Ent(QWidget* parent)
    : TFrmListeDetail(parent)
    , Module(new TMdCooperative_Ent(this))
    , EdSIRET(new QLineEdit(ZoneDetail))
{
    setObjectName(QStringLiteral("FrmCooperative_Ent"));
    setWindowTitle(QStringLiteral("Coopérative"));
    lblTitle->setText(QStringLiteral("Entreprises adhérentes de la coopérative"));
    MdCooperative_Ent = Module;

    auto* libelle = new TLabel(QStringLiteral("N° SIRET de l'entreprise *"), ZoneDetail);
    libelle->setGeometry(10, 14, 200, 20);
    EdSIRET->setObjectName(QStringLiteral("EdSIRET"));
    EdSIRET->setGeometry(210, 10, 160, 26);
    EdSIRET->setMaxLength(14);
    // The pattern also accepts an empty or partial number, since it must let the user type digit
    // by digit; a complete SIRET is not guaranteed when the save begins.
    EdSIRET->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,14}")), EdSIRET));
    EdSIRET->setToolTip(QStringLiteral("L'entreprise est recherchée à l'INSEE par son SIRET puis ajoutée aux adhérents"));

    connect(ActCreer, &QAction::triggered, this, [this] { ActCreerExecute(); });
    connect(BtnEnregistrer, &QPushButton::clicked, this, [this] { BtnEnregistrerClick(); });
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] { ActionBtnAnnuler(Module->TblCoopEntreprise, *TabPage, *this); });
    connect(BtnRetourListe, &QPushButton::clicked, this,
        [this] { ActionRetourListe(*this, HNouveau, HWModification, Module->TblCoopEntreprise, *BtnEnregistrer, *TabPage); });
}

// Each global is cleared only if it still points to this screen or its own module, so that a later
// instance keeps its pointers.
TFrmCooperative_Ent::~TFrmCooperative_Ent()
{
    if (MdCooperative_Ent == Module)
        MdCooperative_Ent = nullptr;
    if (FrmCooperative_Ent == this)
        FrmCooperative_Ent = nullptr;
}

void TFrmCooperative_Ent::showEvent(QShowEvent* event)
{
    TFrmListeDetail::showEvent(event);
    TQuery& adherents = Module->TblCoopEntreprise;
    // Reopening at each showing brings in members added or changed since the last one;
    // AfficherListe then receives an open query.
    adherents.Close();
    adherents.Open();
    AfficherListe(adherents,
        {QStringLiteral("NUM_ADHERENT"), QStringLiteral("ENTREPRISE"), QStringLiteral("SIRET"), QStringLiteral("CODE_POSTAL"), QStringLiteral("COMMUNE"),
            QStringLiteral("DATE_DEBUT_ACT")},
        {QStringLiteral("N° adhérent"), QStringLiteral("Entreprise"), QStringLiteral("SIRET"), QStringLiteral("Code postal"), QStringLiteral("Commune"),
            QStringLiteral("Début d'activité")});
}

void TFrmCooperative_Ent::ActCreerExecute()
{
    // The appended row is filled from the SIRET by the save.
    if (!ActionCreation(*this, *TabPage, HNouveau, HWModification, Module->TblCoopEntreprise,
            QStringLiteral("Vous devez enregistrer ou annuler vos modifications avant de créer une entreprise adhérente"), [this] {
                // Without this the SIRET typed for the previous member would still be there for
                // the new one.
                EdSIRET->clear();
                return true;
            }))
        return;
    EdSIRET->setFocus();
}

void TFrmCooperative_Ent::BtnEnregistrerClick()
{
    try {
        // A false result leaves the detail page open with the SIRET as typed, so the user can
        // correct it and save again.
        if (!Module->AjouterAdherent(EdSIRET->text()))
            return;
    } catch (const EAbort&) {
        // An EAbort ends the save with no message from here, unlike the other exceptions below.
        return;
    } catch (const std::exception& e) {
        MessageDlgErreur(QStringLiteral("L'entreprise n'a pas pu être ajoutée : ") + TexteErreur(e));
        return;
    }
    // The creation state ends only after a successful save; every earlier return leaves HNouveau
    // as it was.
    HNouveau = false;
    TabPage->setCurrentIndex(Heritage::PageListe);
}
