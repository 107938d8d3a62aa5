/*
 * Keeps the rows in a cached query and hooks the checks and the writing onto its events. Ouvrir
 * reads the year that new rows receive, then reloads the list. A post goes first through
 * Controler, which may stop it, and then through Ecrire, while a delete goes straight to Ecrire.
 * Creation and FocusEntite, set from outside, steer the checks.
 */
#include "MInitCAEnt.h"

#include "DeclarationModule.h"
#include "InitCA.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"

namespace {

QString RaisonSociale()
{
    return Entreprise != nullptr ? Entreprise->WEntRaisoc() : QString();
}

} // namespace

TMdInitCAEnt::TMdInitCAEnt(QObject* owner)
    : QObject(owner)
{
    MdInitCAEnt = this;
    DefinirInitCA(QrInitCA);
    DsInitCA.SetDataSet(&QrInitCA);
    DeclarerLecture(
        QrRechEntite, QStringLiteral("QrRechEntite"), QStringLiteral("Select ENTITE_RAISOC From ENTITE Where ENTITE_RAISOC = :ENTITE_RAISOC"));
    DeclarerLecture(QrRechEntite2, QStringLiteral("QrRechEntite2"),
        QStringLiteral("Select ANNEE From INIT_CA Where ANNEE = :ANNEE And ENTITE_RAISOC = :ENTITE_RAISOC"));
    QrInitCA.OnNewRecord = [this](TDataSet& ligne) { NouvelleLigneInitCA(ligne, Annee, RaisonSociale()); };
    QrInitCA.BeforePost = [this](TDataSet&) { Controler(); };
    QrInitCA.AfterPost = [this](TDataSet&) { Ecrire(); };
    QrInitCA.AfterDelete = [this](TDataSet&) { Ecrire(); };
}

TMdInitCAEnt::~TMdInitCAEnt()
{
    if (MdInitCAEnt == this)
        MdInitCAEnt = nullptr;
}

void TMdInitCAEnt::Ouvrir()
{
    // The year must be read before a row is added, since OnNewRecord copies it into the row; it is
    // 0 without a first fiscal year.
    Annee = AnneePremierExercice(QrExercice);
    QrInitCA.Close();
    QrInitCA.Open();
    PreparerChampsInitCA(QrInitCA);
    QrInitCA.First();
}

void TMdInitCAEnt::Controler()
{
    TField& entite = QrInitCA.FieldByName(QStringLiteral("ENTITE_RAISOC"));
    // Abort leaves Controler by exception, so nothing after a call to refuser runs and the row is
    // not posted. An empty message shows no dialog here.
    const auto refuser = [this](const QString& message) {
        if (!message.isEmpty())
            MessageDlgErreur(message);
        if (FocusEntite)
            FocusEntite();
        Abort();
    };
    entite.SetDisplayLabel(QStringLiteral("ENTITE_RAISOC"));
    if (ErreurChampAlphaNonRenseigne(entite))
        refuser({});
    const QString nom = entite.AsString();
    // The company's own name is accepted without a search in ENTITE; another name must be found
    // there.
    if (nom != RaisonSociale()) {
        QrRechEntite.Close();
        QrRechEntite.ParamByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(nom);
        QrRechEntite.Open();
        if (QrRechEntite.IsEmpty())
            refuser(QStringLiteral("L'entité saisie n'existe pas, Veuillez vérifier votre saisie"));
    }
    // On an edit the search below would find the very row being changed, so it runs for creations
    // only.
    if (!Creation)
        return;
    QrRechEntite2.Close();
    QrRechEntite2.ParamByName(QStringLiteral("ANNEE")).SetAsInteger(QrInitCA.FieldByName(QStringLiteral("ANNEE")).AsInteger());
    QrRechEntite2.ParamByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(nom);
    QrRechEntite2.Open();
    if (!QrRechEntite2.IsEmpty())
        refuser(QStringLiteral("Les données pour cette entité et cette année existe déjà, Création impossible"));
}

void TMdInitCAEnt::Ecrire()
{
    ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&QrInitCA});
}
