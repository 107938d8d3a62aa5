/*
 * Supplies the FEC window's two lists and carries its request to TEcritureFEC. GenererFichiersFEC
 * fills the parameters from the company and the data folder, then settles what needs the user
 * before any writing starts: a missing SIREN first, then the replacement of existing files. A
 * result goes back only after Ecrire has returned without an exception.
 */
#include "MFEC.h"

#include "AppSettings.h"
#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"

#include <QDir>
#include <QFileInfo>

TMdFEC::TMdFEC(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdFEC"));
    DeclarerLecture(QrPeriode, QStringLiteral("QrPeriode"), QStringLiteral("SELECT DIF_LIB FROM PARAMS WHERE ZON_CODE = 'PER_RAPPORT'"));
    DeclarerLecture(
        QrCompteAux, QStringLiteral("QrCompteAux"), QStringLiteral("SELECT DIF_LIB FROM PARAMS WHERE ZON_CODE = 'PER_PREFIXE' ORDER BY DIF_LIB"));
    MdFEC = this;
}

TMdFEC::~TMdFEC()
{
    if (MdFEC == this)
        MdFEC = nullptr;
}

QStringList TMdFEC::Periodes()
{
    return donnees::LibellesListe(QrPeriode);
}

QStringList TMdFEC::FormatsAuxiliaires()
{
    return donnees::LibellesListe(QrCompteAux);
}

int TMdFEC::FormatAuxiliaire(const QString& Nom)
{
    // The names of the formats 0 to 4, as the reference list gives them.
    static const QStringList formats = {FormatSansPrefixe, QStringLiteral("Format : 411 ou 401 + code"), QStringLiteral("Format : C ou F + code"),
        QStringLiteral("Format : 0 ou 9 + code"), QStringLiteral("Format : 9 ou 0 + code")};
    // The position in the list is the format number, so the order must stay that of
    // PrefixeAuxiliaire: the "C ou F" name gives 2, an unknown one -1.
    return int(formats.indexOf(Nom));
}

std::optional<TResultatFEC> TMdFEC::GenererFichiersFEC(const QDate& Debut, const QDate& Fin, int FormatAuxiliaire)
{
    TParametresFEC parametres;
    parametres.Siren = Entreprise != nullptr ? Entreprise->WEntSIREN() : QString();
    parametres.Debut = Debut;
    parametres.Fin = Fin;
    parametres.FormatAuxiliaire = FormatAuxiliaire;
    parametres.Dossier = DossierDonnees();
    // Tested on a copy without spaces, so a SIREN of blanks alone counts as missing.
    if (QString(parametres.Siren).remove(QLatin1Char(' ')).isEmpty()) {
        MessageDlgErreur(SirenManquant);
        return std::nullopt;
    }
    for (const QString& chemin : {TEcritureFEC::CheminTxt(parametres), TEcritureFEC::CheminCsv(parametres)})
        if (QFileInfo::exists(chemin)) {
            if (!MessageDlgInfoAsk(QStringLiteral("Le fichier %1 existe déjà, voulez-vous le remplacer ?").arg(QFileInfo(chemin).fileName())))
                return std::nullopt;
            // One yes covers both files, though the question names only the first one found.
            break;
        }
    // Only EGenerationFEC ends in a message here; any other exception goes on to the caller.
    try {
        TEcritureFEC ecriture(MdBaseFactDev->VaDovuzADO);
        TResultatFEC resultat = ecriture.Ecrire(parametres);
        MessageDlgInfo(QStringLiteral("Votre fichier a été généré dans le répertoire ") + QDir::toNativeSeparators(parametres.Dossier));
        return resultat;
    } catch (const EGenerationFEC& e) {
        MessageDlgErreur(e.Message());
    }
    return std::nullopt;
}
