#include "MiseAJourProgramme.h"

#include "AppSettings.h"
#include "Brenvo_Gestion_TVA.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "FAttenteTelechargement.h"
#include "SauvegardeMiseAJour.h"
#include "UClasses.h"

#include <memory>
#include <stdexcept>

bool VerifierMiseAJour()
{
    const TAttente verification(QStringLiteral("Vérification mise à jour... veuillez patienter"));
    return VerifMiseAJour();
}

namespace {

// The safety copy taken before an update: a backup of the database, restored at once so that
// the file the installer finds is the one the backup proved readable.
void CopieDeSecurite()
{
    try {
        auto base = std::make_unique<TMdBaseFactDev>();
        MdBaseFactDev = base.get();
        const std::unique_ptr<TMdBaseFactDev*, void (*)(TMdBaseFactDev**)> retrait(
            &MdBaseFactDev, [](TMdBaseFactDev** global) { *global = nullptr; });
        if (!base->DataModuleCreate())
            throw std::runtime_error("connexion à la base de données impossible");
        QString nomFichier;
        if (SauvegarderAvantMiseAJour(nomFichier) && !nomFichier.isEmpty())
            RestaurerAvantMiseAJour(nomFichier);
    } catch (const std::exception& e) {
        WErreur = true;
        MessageDlgErreur(TexteDroitsInsuffisants(QStringLiteral("ERR -1004"), e, QStringLiteral("la Ombrix.")));
    }
}

} // namespace

void ProposerMiseAJour()
{
    QString version;
    QString installateur;
    if (!LireFichierVersion(version, installateur) || !VersionPlusRecente(version) || installateur.isEmpty())
        return;
    try {
        if (!MessageDlgInfoAsk(QStringLiteral("Une nouvelle version de Ombrix Zozuv-Oridurud TVA existe, voulez-vous la télécharger et "
                                              "l'installer maintenant (utilisateur d'AVAST Antivirus, pensez à désactiver votre "
                                              "antivirus avant l'installation) ?"))) {
            MessageDlgInfo(
                QStringLiteral("Attention, les mises à jour peuvent intégrer des évolutions législatives, ne tardez pas à les installer."));
            return;
        }
        CopieDeSecurite();
        bool telecharge = false;
        if (!TelechargerMiseAJour(telecharge))
            return;
        if (!WErreur) {
            const auto registre = OuvrirRegistre();
            registre->beginGroup(QStringLiteral("product_installation"));
            if (!registre->childKeys().isEmpty())
                registre->setValue(QStringLiteral("Mise A Jour"), true);
            registre->endGroup();
            InstallateurEnregistre(installateur);
        }
        // The program ends, so that the installer can replace it.
        WErreur = true;
    } catch (const std::exception& e) {
        qWarning("Mise à jour : %s", e.what());
        MessageDlgErreur(QStringLiteral(
            "Téléchargement de la mise à jour impossible, veuillez vérifier votre connexion internet ou contacter votre administrateur"));
    }
}

void Misejour1Click()
{
    // A failed check has said so already: it must not read as "à jour".
    if (!VerifierMiseAJour())
        return;
    QString version;
    QString installateur;
    if (LireFichierVersion(version, installateur) && VersionPlusRecente(version))
        MessageDlgInfo(QStringLiteral("Une nouvelle version de Ombrix ZOZUV-ORIDURUD-TVA ") + VersionProgramme
            + QStringLiteral(" est disponible, elle sera téléchargée automatiquement à votre prochaine ouverture de l'application"));
    else
        MessageDlgInfo(QStringLiteral("Votre version de Ombrix ZOZUV-ORIDURUD-TVA ") + VersionProgramme + QStringLiteral(" est à jour"));
}
