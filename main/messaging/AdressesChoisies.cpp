/*
 * Plain functions on the text of a recipient field, which holds its addresses in one string with
 * ";" between them, and on the text of the contact query; they keep no state and touch no widget
 * or database.
 */
#include "AdressesChoisies.h"

#include "UStdCom1.h"

#include <QStringList>

bool AdresseDejaChoisie(const QString& Champ, const QString& Adresse)
{
    const QString texte = Champ.trimmed();
    // Splitting an empty text still yields one empty entry, so without this test an empty address
    // would count as already chosen.
    return !texte.isEmpty() && ChaineDansListe(Adresse, texte.split(QLatin1Char(';')));
}

int TaillePoliceAdresses(const QString& Champ)
{
    // Separators are counted, not addresses: "a;b;c;d;e" has 4 of them, so five addresses still
    // get 12 points.
    const qsizetype separateurs = Champ.trimmed().count(QLatin1Char(';'));
    if (separateurs <= 4)
        return 12;
    if (separateurs <= 6)
        return 11;
    return separateurs <= 8 ? 10 : 9;
}

QString AjouterAdresse(const QString& Champ, const QString& Adresse)
{
    return Champ.isEmpty() ? Adresse : Champ + QLatin1Char(';') + Adresse;
}

QString RequeteContacts(bool ParNom, bool ParAdresse)
{
    QStringList conditions;
    // A parameter appears in the text only with its condition: with ParNom alone the query has
    // :INTER and no :MAIL to bind.
    if (ParNom)
        conditions << QStringLiteral("Position(Lower(:INTER) In Lower(CLI_INTERLOCUTEUR)) > 0");
    if (ParAdresse)
        conditions << QStringLiteral("Position(Lower(:MAIL) In Lower(CLI_MAIL)) > 0");
    return QStringLiteral("Select CLI_INTERLOCUTEUR, CLI_MAIL From CONTACT_CLIENT")
        + (conditions.isEmpty() ? QString() : QStringLiteral(" Where ") + conditions.join(QStringLiteral(" And ")))
        + QStringLiteral(" Order By CLI_INTERLOCUTEUR");
}
