#pragma once
// The add-on's client of two INSEE APIs: the SIRENE register, which fills a member company of a
// cooperative from its SIRET, and the geographic metadata, which gives the communes of a name at
// a date. The host, the consumer key and the consumer secret are installation settings
// ("Installation/ServiceInsee", https://api.insee.fr by default, "Installation/CleInsee",
// "Installation/SecretInsee"), the secret kept protected. A failed line, or an answer that is not
// the JSON expected, is told in French and ends with a silent abort before anything is written.

#include "AppelService.h"

#include <QByteArray>
#include <QString>

class TDataSet;

inline const QString InseeInjoignable = QStringLiteral("Le service de l'INSEE est injoignable, veuillez vérifier votre connexion internet");
inline const QString InseeSansReponse = QStringLiteral("Le service de l'INSEE n'a pas répondu, veuillez réessayer ultérieurement");
inline const QString InseeCertificat = QStringLiteral("Le certificat du service de l'INSEE n'a pas pu être vérifié");
inline const QString InseeIllisible = QStringLiteral("La réponse du service de l'INSEE est illisible");
inline const QString JetonInseeSansAcces
    = QStringLiteral("Erreur : Connexion impossible au service de l'INSEE, veuillez vérifier votre connexion internet");
inline const QString SecretInseeIllisible = QStringLiteral("Le secret du compte INSEE enregistré ne peut pas être déchiffré sur ce poste.<br>"
                                                          "Veuillez l'enregistrer à nouveau dans les réglages de l'installation.");
inline const QString InseeAccesRefuse = QStringLiteral("Erreur - Accès non autorisé");
inline const QString InseeAucunResultat = QStringLiteral("Aucun résultat trouvé, veuillez vérifier les données saisies");
inline const QString InseeErreurInterne = QStringLiteral("Erreur interne du serveur de l'INSEE");

inline const QByteArray CheminJetonInsee = "/token";
inline const QByteArray CheminSiretInsee = "/entreprises/sirene/V3/siret/";
inline const QByteArray CheminCommunesInsee = "/metadonnees/V1/geo/communes";

struct TServiceInsee : TServiceWeb {
    QString Cle;
    QString Secret; // in clear, for the call only
};

// The service and the account the settings name.
TServiceInsee ServiceInsee();
// Writes the account into the settings, the secret protected; throws ErreurProtectionSecret when
// it cannot be, and then nothing is written.
void EnregistrerCompteInsee(const QString& Hote, const QString& Cle, const QString& Secret);

// The access token, or a text beginning with "Erreur": "Erreur code : " with the status and its
// text when the service refuses the account.
QString accestokeninsee();

// Fills and posts the member company (the current COOP_ENTREPRISE row of Adherent, or the one being
// inserted) from the establishment of that SIRET. True once filled, or on a status the service does not document; a
// 403, a 404 or a 500 is told and aborts.
bool RechercheDataSIRETInsee(const QString& token, const QString& siret, TDataSet& Adherent);
// Fills and posts the current row of Adherent (put in edit when browsing) from an establishment answer. Every member is
// read before the row changes: an answer without one, or with a creation date that is not one, is
// told and aborts with the row untouched. A null part of the address is left out.
void ReadJSONINSEESIRET(const QByteArray& answer_text, TDataSet& Adherent);

// The communes named commune_name at date_text ("*" for every date, or YYYY-MM-DD), the overseas
// collectivities with them when overseas is true, in SAP_RECHINSEE (the base data module's
// QrRechINSEE); true once stored. A 404 or a 500 is told and aborts; any other status leaves the
// table as it was and gives false.
bool RechercheCodeInsee(const QString& token, const QString& date_text, const QString& commune_name, bool overseas);
// Replaces the communes of the last search by those of the answer, in one transaction, the dataset
// left on its first row. An answer that is not an array of communes, each with its code, names,
// type and creation date, is told and aborts with the table as it was.
void ReadJSONINSEE(const QByteArray& answer_text);
