/*
 * Lists the prospect codes and starts creation, deletion, export and detail on them. The module is
 * created and its figures recomputed while the base class is being constructed, so the list is
 * built on fresh values. Commands act on the current row of QrProspect, and the rules on posting
 * and deleting stay in the module's dataset events.
 */
#include "FProspect.h"

#include "BoutonVerre.h"
#include "FAjoutModProspect.h"
#include "FDetailProspect.h"
#include "MProspect.h"
#include "Messages.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

// The module, its figures computed again before the list shows them.
TMdProspect* ModuleRecalcule()
{
    auto* module = new TMdProspect;
    const TAttente attente(QStringLiteral("Recalcul des données par prospect..."));
    module->Recalculer();
    return module;
}

} // namespace

// The base is initialised before the members, so ModuleRecalcule has already run and its new
// module has set MdProspect by the time Module copies it.
TFrmProspect::TFrmProspect(QWidget* parent)
    : TListeReference(QStringLiteral("FrmProspect"), QStringLiteral("Prospects"), QStringLiteral("DbgListe"), ModuleRecalcule(),
        {{QStringLiteral("LIBELLE"), QStringLiteral("Prospect")}, {QStringLiteral("CLIENT_ASSOCIES"), QStringLiteral("Client Associés")},
            {QStringLiteral("MONTANT"), QStringLiteral("Montants facturés")}, {QStringLiteral("CLIENT_FACTURES"), QStringLiteral("Client facturés")}},
        parent)
    , Module(MdProspect)
{
    FrmProspect = this;
    BtnModifier->hide();
    BtnExport = BoutonVerre(this, QStringLiteral("BtnExport"), QStringLiteral("Export"), GrisRepos, GrisSurvol);
    BtnDetail = BoutonVerre(this, QStringLiteral("BtnDetail"), QStringLiteral("Détail"), GrisRepos, GrisSurvol);
    connect(BtnExport, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Exporter(); }); });
    connect(BtnDetail, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Detail(); }); });
    // After "Supprimer", in the row of the list's buttons.
    for (auto* rangee : layout()->findChildren<QHBoxLayout*>())
        if (const int place = rangee->indexOf(BtnSupprimer); place >= 0) {
            // Both inserts use the same position, so the second pushes the first along: with
            // "Supprimer" at 2, Detail goes to 3, then Export takes 3 and Detail moves to 4.
            rangee->insertWidget(place + 1, BtnDetail);
            rangee->insertWidget(place + 1, BtnExport);
        }
}

TFrmProspect::~TFrmProspect()
{
    // The global is cleared only if it still points here, since a list opened later would have
    // replaced it.
    if (FrmProspect == this)
        FrmProspect = nullptr;
}

void TFrmProspect::MajBoutonsActions()
{
    TListeReference::MajBoutonsActions();
    const bool lignes = Module->QrProspect.Active() && !Module->QrProspect.IsEmpty();
    // Set after the base call so that modification stays off whatever the base decided.
    ActModifier->setEnabled(false);
    for (QPushButton* bouton : {BtnExport, BtnDetail})
        bouton->setEnabled(lignes);
}

void TFrmProspect::Creer()
{
    // The new row is appended before the form is built, so the form opens on the defaults that
    // OnNewRecord gives.
    Module->QrProspect.Append();
    TFrmAjoutModProspect saisie(this);
    Saisir(saisie);
}

void TFrmProspect::Modifier()
{
    Creer();
}

void TFrmProspect::Supprimer()
{
    if (Module->QrProspect.IsEmpty())
        return;
    // The question is asked only when the general parameters are loaded and their option is on;
    // otherwise deletion goes straight to Delete, where BeforeDelete still applies the module's
    // check.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de ce prospect ?")))
        return;
    Module->QrProspect.Delete();
}

void TFrmProspect::Exporter()
{
    Module->Exporter();
}

void TFrmProspect::Detail()
{
    // CdsDetail has to be filled before the window is created, because the window's constructor
    // already updates its navigation from it.
    if (!Module->RemplirDetail(Module->QrProspect.FieldByName(QStringLiteral("LIBELLE")).AsString())) {
        MessageDlgInfo(QStringLiteral("Vous n'avez aucun client rattaché à ce prospect"));
        return;
    }
    TFrmDetailProspect detail(this);
    detail.exec();
}
