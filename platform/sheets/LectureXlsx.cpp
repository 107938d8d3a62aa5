#include "LectureXlsx.h"

#include "TexteCellule.h"

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

#include <zip.h>

namespace {

struct TArchive {
    zip_t* Zip = nullptr;
    // A member that would take more than that once inflated was met (an archive that inflates
    // to gigabytes from a few kilobytes).
    mutable bool TropGrand = false;
    ~TArchive()
    {
        if (Zip)
            zip_discard(Zip);
    }

    // The member's bytes; nothing when it is missing or cannot be read.
    std::optional<QByteArray> Lire(const QString& Nom) const
    {
        zip_stat_t etat;
        const QByteArray nom = Nom.toUtf8();
        if (zip_stat(Zip, nom.constData(), 0, &etat) != 0 || !(etat.valid & ZIP_STAT_SIZE))
            return std::nullopt;
        if (etat.size > zip_uint64_t(10 * OctetsMaxClasseur)) {
            TropGrand = true;
            return std::nullopt;
        }
        zip_file_t* membre = zip_fopen(Zip, nom.constData(), 0);
        if (!membre)
            return std::nullopt;
        QByteArray octets(qsizetype(etat.size), Qt::Uninitialized);
        const zip_int64_t lus = zip_fread(membre, octets.data(), etat.size);
        zip_fclose(membre);
        if (lus != zip_int64_t(etat.size))
            return std::nullopt;
        return octets;
    }
};

// The text of a string item: its own <t> or those of its runs, the phonetic hints left out.
QString TexteChaine(QXmlStreamReader& Xml)
{
    const QString nomFin = Xml.name().toString();
    QString texte;
    int phonetique = 0;
    while (!Xml.atEnd()) {
        Xml.readNext();
        if (Xml.isStartElement() && Xml.name() == QLatin1String("rPh"))
            ++phonetique;
        else if (Xml.isEndElement() && Xml.name() == QLatin1String("rPh"))
            --phonetique;
        else if (Xml.isStartElement() && Xml.name() == QLatin1String("t") && phonetique == 0)
            texte += Xml.readElementText();
        else if (Xml.isEndElement() && Xml.name() == nomFin)
            break;
    }
    return texte;
}

std::optional<QStringList> ChainesPartagees(const TArchive& Archive)
{
    const std::optional<QByteArray> octets = Archive.Lire(QStringLiteral("xl/sharedStrings.xml"));
    if (!octets)
        return QStringList();
    QStringList chaines;
    QXmlStreamReader xml(*octets);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            chaines << TexteChaine(xml);
    }
    if (xml.hasError())
        return std::nullopt;
    return chaines;
}

// A format code shows a date when it holds a day or a year outside its quoted texts and colours.
bool FormatDate(const QString& Code)
{
    bool guillemets = false, crochets = false;
    for (const QChar c : Code) {
        if (c == QLatin1Char('"'))
            guillemets = !guillemets;
        else if (!guillemets && c == QLatin1Char('['))
            crochets = true;
        else if (!guillemets && c == QLatin1Char(']'))
            crochets = false;
        else if (!guillemets && !crochets && (c.toLower() == QLatin1Char('d') || c.toLower() == QLatin1Char('y')))
            return true;
    }
    return false;
}

// For each cell style, whether its number format is a date.
QVector<bool> StylesDates(const TArchive& Archive)
{
    const std::optional<QByteArray> octets = Archive.Lire(QStringLiteral("xl/styles.xml"));
    if (!octets)
        return {};
    QSet<int> formatsDates{14, 15, 16, 17, 22};
    QVector<bool> styles;
    bool dansCellXfs = false;
    QXmlStreamReader xml(*octets);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt")) {
            if (FormatDate(xml.attributes().value(QLatin1String("formatCode")).toString()))
                formatsDates.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs"))
            dansCellXfs = true;
        else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            dansCellXfs = false;
        else if (dansCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf"))
            styles << formatsDates.contains(xml.attributes().value(QLatin1String("numFmtId")).toInt());
    }
    return styles;
}

// The sheet of the workbook's first <sheet>, through the workbook's relations.
struct TPremiereFeuille {
    QString Chemin;
    bool Date1904 = false;
};

std::optional<TPremiereFeuille> PremiereFeuille(const TArchive& Archive)
{
    const std::optional<QByteArray> classeur = Archive.Lire(QStringLiteral("xl/workbook.xml"));
    const std::optional<QByteArray> relations = Archive.Lire(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!classeur || !relations)
        return std::nullopt;
    TPremiereFeuille feuille;
    QString id;
    QXmlStreamReader xml(*classeur);
    while (!xml.atEnd() && id.isEmpty()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("workbookPr")) {
            const QStringView valeur = xml.attributes().value(QLatin1String("date1904"));
            feuille.Date1904 = valeur == QLatin1String("1") || valeur == QLatin1String("true");
        } else if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
            for (const QXmlStreamAttribute& a : xml.attributes())
                if (a.name() == QLatin1String("id"))
                    id = a.value().toString();
        }
    }
    if (id.isEmpty())
        return std::nullopt;
    QXmlStreamReader rels(*relations);
    while (!rels.atEnd()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == QLatin1String("Relationship") && rels.attributes().value(QLatin1String("Id")) == id) {
            const QString cible = rels.attributes().value(QLatin1String("Target")).toString();
            feuille.Chemin = cible.startsWith(QLatin1Char('/')) ? cible.mid(1) : QStringLiteral("xl/") + cible;
            return feuille;
        }
    }
    return std::nullopt;
}

// "BC12": column 54 (from 0); -1 when the reference has no letters.
int ColonneReference(QStringView Reference)
{
    int colonne = 0, lettres = 0;
    for (const QChar c : Reference) {
        if (!c.isLetter())
            break;
        colonne = colonne * 26 + (c.toUpper().unicode() - 'A' + 1);
        ++lettres;
    }
    return lettres == 0 ? -1 : colonne - 1;
}

QDate DateSerie(double Serie, bool Date1904)
{
    if (Date1904)
        return QDate(1904, 1, 1).addDays(qint64(Serie));
    // The 1900 system counts a 29 February 1900 that never was.
    return Serie < 60 ? QDate(1899, 12, 31).addDays(qint64(Serie) - 1) : QDate(1899, 12, 30).addDays(qint64(Serie));
}

struct TLecture {
    QStringList Chaines;
    QVector<bool> StylesDates;
    bool Date1904 = false;
};

std::optional<TCelluleLue> LireCellule(QXmlStreamReader& Xml, const TLecture& Lecture)
{
    const QString type = Xml.attributes().value(QLatin1String("t")).toString();
    const int style = Xml.attributes().value(QLatin1String("s")).toInt();
    QString valeur;
    std::optional<QString> enLigne;
    while (!Xml.atEnd()) {
        Xml.readNext();
        if (Xml.isStartElement() && Xml.name() == QLatin1String("v"))
            valeur = Xml.readElementText();
        else if (Xml.isStartElement() && Xml.name() == QLatin1String("is"))
            enLigne = TexteChaine(Xml);
        else if (Xml.isStartElement())
            Xml.skipCurrentElement();
        else if (Xml.isEndElement() && Xml.name() == QLatin1String("c"))
            break;
    }
    if (type == QLatin1String("inlineStr"))
        return TCelluleLue{enLigne.value_or(QString()), false, 0};
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int indice = valeur.toInt(&ok);
        if (!ok || indice < 0 || indice >= Lecture.Chaines.size())
            return std::nullopt;
        return TCelluleLue{Lecture.Chaines[indice], false, 0};
    }
    if (type == QLatin1String("str") || type == QLatin1String("e"))
        return TCelluleLue{valeur, false, 0};
    if (type == QLatin1String("b"))
        return TCelluleLue{valeur == QLatin1String("1") ? QStringLiteral("VRAI") : QStringLiteral("FAUX"), false, 0};
    if (valeur.isEmpty())
        return TCelluleLue{};
    bool ok = false;
    const double nombre = valeur.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    if (style >= 0 && style < Lecture.StylesDates.size() && Lecture.StylesDates[style])
        return CelluleDate(DateSerie(nombre, Lecture.Date1904));
    return CelluleNombre(nombre);
}

} // namespace

std::optional<TFeuilleLue> LireFeuilleXlsx(const QString& Fichier, TRefusClasseur& Refus)
{
    Refus = TRefusClasseur::Illisible;
    TArchive archive;
    const auto refuser = [&archive, &Refus] {
        if (archive.TropGrand)
            Refus = TRefusClasseur::TropGrand;
        return std::nullopt;
    };
    int erreur = 0;
    archive.Zip = zip_open(QFile::encodeName(Fichier).constData(), ZIP_RDONLY, &erreur);
    if (!archive.Zip)
        return std::nullopt;
    const std::optional<TPremiereFeuille> premiere = PremiereFeuille(archive);
    if (!premiere)
        return refuser();
    const std::optional<QByteArray> octets = archive.Lire(premiere->Chemin);
    std::optional<QStringList> chaines;
    if (octets)
        chaines = ChainesPartagees(archive);
    if (!octets || !chaines)
        return refuser();
    const TLecture lecture{*chaines, StylesDates(archive), premiere->Date1904};

    TFeuilleLue feuille;
    int ligne = -1;
    qint64 cellules = 0;
    QXmlStreamReader xml(*octets);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) {
            const int numero = xml.attributes().value(QLatin1String("r")).toInt();
            ligne = numero > 0 ? numero - 1 : ligne + 1;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("c") && ligne >= 0) {
            const int colonne = ColonneReference(xml.attributes().value(QLatin1String("r")));
            const int place = colonne >= 0 ? colonne : (feuille.size() > ligne ? int(feuille[ligne].size()) : 0);
            const std::optional<TCelluleLue> cellule = LireCellule(xml, lecture);
            if (!cellule)
                return std::nullopt;
            if (cellule->Texte.isEmpty())
                continue; // an empty cell far away sizes nothing
            if (ligne >= LignesMaxClasseur || place >= ColonnesMaxClasseur) {
                Refus = TRefusClasseur::TropGrand;
                return std::nullopt;
            }
            if (feuille.size() <= ligne)
                feuille.resize(ligne + 1);
            if (feuille[ligne].size() <= place) {
                cellules += place + 1 - feuille[ligne].size();
                if (cellules > CellulesMaxClasseur) {
                    Refus = TRefusClasseur::TropGrand;
                    return std::nullopt;
                }
                feuille[ligne].resize(place + 1);
            }
            feuille[ligne][place] = *cellule;
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return feuille;
}
