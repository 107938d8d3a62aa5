/*
 * Builds a Firebird database file from SQL scripts and lets a test add rows or alter it. The
 * constructor creates the file, sets its default character set, then runs the table script and,
 * for the older variant, a second script over the same tables. Only the path is kept between
 * calls: inserer and executer each open a connection of their own, which lets a row be written in
 * a character set other than that of the database.
 */
#include "SourceBrio.h"

#include "FbClient.h"

#include <QFile>
#include <QStringList>

namespace {

// The folder is a string literal given by the build and joined to the slash at compile time, so
// the scripts are found whatever the current directory.
QString TexteScript(const QString& Nom)
{
    QFile fichier(QStringLiteral(BRENVO_BRIO_SCRIPTS "/") + Nom);
    if (!fichier.open(QIODevice::ReadOnly))
        throw std::runtime_error("script Brio introuvable : " + Nom.toStdString());
    return QString::fromUtf8(fichier.readAll());
}

// The statements of a script without procedures: split at each semicolon, comments left out.
void ExecuterScript(fb::Attachment& Base, const QString& Nom)
{
    // Comment lines go before the split, since a semicolon inside one would cut a statement in
    // two. Only lines that begin with "--" are recognised: in these scripts a semicolon may appear
    // neither in a comment at the end of a line nor in a string.
    QStringList lignes;
    for (const QString& ligne : TexteScript(Nom).split(QLatin1Char('\n')))
        if (!ligne.trimmed().startsWith(QLatin1String("--")))
            lignes << ligne;
    // The text after the last semicolon is usually just a line break, and an empty statement must
    // not reach the engine.
    for (const QString& instruction : lignes.join(QLatin1Char('\n')).split(QLatin1Char(';')))
        if (!instruction.trimmed().isEmpty())
            Base.executeDdl(instruction.trimmed());
}

fb::ConnectParams Parametres(const QString& Chemin, const QString& JeuConnexion = QStringLiteral("UTF8"))
{
    fb::ConnectParams parametres;
    parametres.location = Chemin;
    parametres.charset = JeuConnexion;
    return parametres;
}

} // namespace

SourceBrio::SourceBrio(const QString& Chemin, VarianteBrio Variante, const QString& JeuCaracteres)
    : chemin_(Chemin)
{
    QFile::remove(Chemin);
    const auto base = fb::Attachment::create(Parametres(Chemin));
    // Has to precede the scripts: a text column takes the default character set in force when it
    // is created, and a later change leaves it as it was.
    base->executeDdl(QStringLiteral("ALTER DATABASE SET DEFAULT CHARACTER SET ") + JeuCaracteres);
    ExecuterScript(*base, QStringLiteral("source_brio.sql"));
    if (Variante == VarianteBrio::Ancienne)
        ExecuterScript(*base, QStringLiteral("source_brio_ancienne.sql"));
}

void SourceBrio::inserer(const QString& Table, const ParametresSql& Colonnes, const QString& JeuConnexion)
{
    QStringList noms, marques;
    // Names and markers are built in the same pass so that they stay paired: columns ID and NOM
    // give "(ID, NOM) VALUES (:ID, :NOM)". The values are bound and never enter the text, but the
    // table and column names do, as they stand.
    for (const auto& colonne : Colonnes) {
        noms << colonne.first;
        marques << QLatin1Char(':') + colonne.first;
    }
    const auto base = fb::Attachment::attach(Parametres(chemin_, JeuConnexion));
    base->executeImmediate(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Table, noms.join(QStringLiteral(", ")), marques.join(QStringLiteral(", "))), Colonnes);
}

// The text is sent whole, without the split at semicolons that the scripts go through, so it must
// be a single statement.
void SourceBrio::executer(const QString& Texte)
{
    const auto base = fb::Attachment::attach(Parametres(chemin_));
    base->executeDdl(Texte);
}
