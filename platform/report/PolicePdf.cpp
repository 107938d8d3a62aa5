/*
 * Turns the characters a document draws into the objects of an embedded PDF font. TFontePdf parses
 * the font's tables once and is shared through a cache per thread, while a TPolicePdf keeps its
 * own numbering over that data. Text goes from character to Glyphe, then to Code, which hands out
 * numbers as pairs are first met. Ecrire derives the widths, the subset file and the Unicode map
 * from those numbers, so it belongs after the last call to Code. Glyphe also fills the shared
 * lookup caches without a lock, which relies on the data staying in one thread.
 */
#include "PolicePdf.h"

#include "ObjetsPdf.h"

#include <QtEndian>

#include <algorithm>
#include <map>

namespace {

// A read past the end gives 0 instead of failing, so the parsers below can walk a truncated table;
// a 0 may therefore mean an absent field. Place itself must not be negative.
quint16 Lire16(const QByteArray& Octets, qsizetype Place)
{
    return Place + 2 <= Octets.size() ? qFromBigEndian<quint16>(Octets.constData() + Place) : 0;
}

quint32 Lire32(const QByteArray& Octets, qsizetype Place)
{
    return Place + 4 <= Octets.size() ? qFromBigEndian<quint32>(Octets.constData() + Place) : 0;
}

// A write that would pass the end is dropped: the array never grows here.
void Poser16(QByteArray& Octets, qsizetype Place, quint16 Valeur)
{
    if (Place + 2 <= Octets.size())
        qToBigEndian<quint16>(Valeur, Octets.data() + Place);
}

void Ajouter16(QByteArray& Octets, quint16 Valeur)
{
    char b[2];
    qToBigEndian<quint16>(Valeur, b);
    Octets.append(b, 2);
}

void Ajouter32(QByteArray& Octets, quint32 Valeur)
{
    char b[4];
    qToBigEndian<quint32>(Valeur, b);
    Octets.append(b, 4);
}

// Sums the table as big-endian 32-bit words, wrapping on overflow. The copy is padded with zeros
// to whole words: 5 bytes become 8, or two words, and the outer modulo adds nothing to a table
// that is already aligned.
quint32 SommeTable(const QByteArray& Table)
{
    quint32 somme = 0;
    QByteArray copie = Table;
    copie.append(QByteArray((4 - copie.size() % 4) % 4, '\0'));
    for (qsizetype i = 0; i < copie.size(); i += 4)
        somme += Lire32(copie, i);
    return somme;
}

// A font file made of the tables given, in the order of their tags.
QByteArray Assembler(const std::map<QByteArray, QByteArray>& Tables)
{
    const auto nombre = quint16(Tables.size());
    // The directory's search fields need the largest power of two not above the table count: 9
    // tables give 8 and exponent 3, so the fields written are 128, 3 and 16.
    quint16 puissance = 1, exposant = 0;
    while (puissance * 2 <= nombre) {
        puissance *= 2;
        ++exposant;
    }
    QByteArray fichier;
    Ajouter32(fichier, 0x00010000);
    Ajouter16(fichier, nombre);
    Ajouter16(fichier, quint16(puissance * 16));
    Ajouter16(fichier, exposant);
    Ajouter16(fichier, quint16(nombre * 16 - puissance * 16));
    // Table data starts after the 12-byte header and 16 bytes of directory per table, so at byte
    // 156 for 9 tables.
    quint32 place = 12 + 16 * quint32(nombre);
    for (const auto& [etiquette, table] : Tables) {
        fichier.append(etiquette);
        Ajouter32(fichier, SommeTable(table));
        Ajouter32(fichier, place);
        Ajouter32(fichier, quint32(table.size()));
        // The directory holds the true length, but the offset advances by the padded one, which
        // must match the zeros appended in the second loop.
        place += quint32((table.size() + 3) / 4 * 4);
    }
    for (const auto& [etiquette, table] : Tables) {
        fichier.append(table);
        fichier.append(QByteArray((4 - table.size() % 4) % 4, '\0'));
    }
    return fichier;
}

void LirePaires(const QByteArray& Kern, std::unordered_map<quint32, qint16>& Paires)
{
    // The first horizontal subtable of pairs (format 0) of the table's first version; its length
    // field overflows in large fonts, so the pairs are read by their count.
    if (Lire16(Kern, 0) != 0 || Lire16(Kern, 2) == 0)
        return;
    const quint16 couverture = Lire16(Kern, 8);
    if ((couverture >> 8) != 0 || !(couverture & 0x1))
        return;
    const quint16 nombre = Lire16(Kern, 10);
    Paires.reserve(nombre);
    // Pairs start at byte 18, after the table header, the subtable header and the search fields.
    // Glyphs 5 and 7 make the key 0x00050007, and a pair listed twice keeps its first value. A
    // truncated table ends the loop early.
    for (qsizetype i = 0, place = 18; i < nombre && place + 6 <= Kern.size(); ++i, place += 6)
        Paires.emplace((quint32(Lire16(Kern, place)) << 16) | Lire16(Kern, place + 2), qint16(Lire16(Kern, place + 4)));
}

} // namespace

TFontePdf::TFontePdf(const QRawFont& Police)
    : police(Police)
{
    // -1 marks a character not looked up yet, since 0 is already an answer: the missing glyph.
    latins.fill(-1);
    const QByteArray head = Table("head"), hhea = Table("hhea"), maxp = Table("maxp");
    hmtx = Table("hmtx");
    loca = Table("loca");
    glyf = Table("glyf");
    // These sizes cover the fields read below. Any early return leaves valide false, as for a font
    // whose outlines are not in a glyf table.
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || hmtx.isEmpty() || loca.isEmpty() || glyf.isEmpty())
        return;
    // The lower bound keeps the scaling to thousandths in Ecrire from dividing by zero.
    unites = std::max<int>(Lire16(head, 18), 16);
    locaLongue = Lire16(head, 50) == 1;
    nombreGlyphes = Lire16(maxp, 4);
    metriques = std::max<int>(Lire16(hhea, 34), 1);
    // loca needs one entry more than there are glyphs, because a glyph ends where the next one
    // starts: 100 glyphs with long offsets take 404 bytes.
    if (loca.size() < (nombreGlyphes + 1) * (locaLongue ? 4 : 2) || hmtx.size() < metriques * 4)
        return;
    LirePaires(Table("kern"), paires);
    valide = true;
}

QByteArray TFontePdf::Table(const char* Etiquette) const
{
    return police.fontTable(Etiquette);
}

// The first call for a key builds the data, and later calls return it whatever Police they pass,
// so Cle must identify the font by itself. The cache holds its entries until the thread ends.
std::shared_ptr<TFontePdf> FontePdf(const QRawFont& Police, const QString& Cle)
{
    thread_local std::unordered_map<QString, std::shared_ptr<TFontePdf>> fontes;
    auto& fonte = fontes[Cle];
    if (!fonte)
        fonte = std::make_shared<TFontePdf>(Police);
    return fonte;
}

TPolicePdf::TPolicePdf(std::shared_ptr<TFontePdf> Fonte, int Numero)
    : f_(std::move(Fonte))
    , nom_("/F" + QByteArray::number(Numero))
{
    if (!f_->valide)
        return;
    // Zero can stand for "no code yet" because the missing glyph takes code 0 just below; the
    // first glyph drawn gets code 1.
    premiers_.assign(std::size_t(f_->nombreGlyphes), 0);
    // Code 0 is the missing glyph.
    anciens_.push_back(0);
    caracteres_.push_back(0);
}

// Takes the font's own glyph numbers, as Glyphe returns them, not the codes from Code.
int TPolicePdf::Crenage(quint32 Gauche, quint32 Droite) const
{
    if (f_->paires.empty())
        return 0;
    const auto trouve = f_->paires.find((Gauche << 16) | Droite);
    return trouve == f_->paires.end() ? 0 : trouve->second;
}

quint32 TPolicePdf::Glyphe(char32_t Caractere)
{
    // Characters below 256 are cached in an array and the others in a hash map. A character the
    // font lacks is cached too, as 0, so it is asked for only once.
    if (Caractere < 256 && f_->latins[Caractere] >= 0)
        return quint32(f_->latins[Caractere]);
    if (Caractere >= 256) {
        const auto trouve = f_->autres.find(Caractere);
        if (trouve != f_->autres.end())
            return trouve->second;
    }
    QChar unites[2];
    int longueur = 1;
    // Beyond U+FFFF a character takes two UTF-16 units: U+1F600 becomes D83D DE00.
    if (QChar::requiresSurrogates(Caractere)) {
        unites[0] = QChar(QChar::highSurrogate(Caractere));
        unites[1] = QChar(QChar::lowSurrogate(Caractere));
        longueur = 2;
    } else {
        unites[0] = QChar(char16_t(Caractere));
    }
    quint32 glyphes[2] = {0, 0};
    // Goes in as the room in glyphes and comes back as the number of glyphs found. A glyph outside
    // the font's count is turned into 0 below, which keeps later table lookups in range.
    int nombre = 2;
    if (!f_->police.glyphIndexesForChars(unites, longueur, glyphes, &nombre) || nombre < 1 || glyphes[0] >= quint32(f_->nombreGlyphes))
        glyphes[0] = 0;
    if (Caractere < 256)
        f_->latins[Caractere] = qint32(glyphes[0]);
    else
        f_->autres.emplace(Caractere, glyphes[0]);
    return glyphes[0];
}

int TPolicePdf::Avance(quint32 Glyphe) const
{
    // Only the first metriques glyphs have an advance of their own, and the rest share the last
    // one: with 3 metrics, glyph 10 reads entry 2, at byte 8.
    const int i = std::min(int(Glyphe), f_->metriques - 1);
    return Lire16(f_->hmtx, qsizetype(i) * 4);
}

// Gives one code to each pair of glyph and character, so that text can be read back even when
// characters share a glyph. If glyph 40 is met first for Latin A it may get code 1; met again for
// Greek Alpha it gets a new code, kept in doubles_.
quint16 TPolicePdf::Code(quint32 Glyphe, char32_t Caractere)
{
    if (Glyphe == 0 || Glyphe >= quint32(f_->nombreGlyphes))
        return 0;
    quint16& premier = premiers_[Glyphe];
    if (premier != 0 && caracteres_[premier] == Caractere)
        return premier;
    const quint64 cle = (quint64(Glyphe) << 32) | Caractere;
    if (premier != 0) {
        const auto trouve = doubles_.find(cle);
        if (trouve != doubles_.end())
            return trouve->second;
    }
    // A file holds at most 65535 glyphs: past that, the glyph keeps the first character it met.
    if (anciens_.size() >= 0xFFFF)
        return premier;
    const auto code = quint16(anciens_.size());
    // Both lists are indexed by code and must grow together.
    anciens_.push_back(Glyphe);
    caracteres_.push_back(Caractere);
    if (premier == 0)
        premier = code;
    else
        doubles_.emplace(cle, code);
    return code;
}

// Anciens is both input and output: an index in it is the glyph's new number. Components are
// appended at the end, so the codes already written in page contents keep their value.
QByteArray TPolicePdf::SousEnsemble(std::vector<quint32>& Anciens) const
{
    const auto debut = [this](quint32 g) -> qsizetype {
        return f_->locaLongue ? Lire32(f_->loca, qsizetype(g) * 4) : 2 * qsizetype(Lire16(f_->loca, qsizetype(g) * 2));
    };
    // Maps old glyphs to new numbers. A glyph with two codes is in the list twice and its outline
    // is written twice; composites refer to the first copy.
    std::vector<qint32> nouveaux(std::size_t(f_->nombreGlyphes), -1);
    for (std::size_t i = 0; i < Anciens.size(); ++i)
        if (nouveaux[Anciens[i]] < 0)
            nouveaux[Anciens[i]] = qint32(i);
    QByteArray glyf, loca;
    // The glyphs of composite glyphs join the list as it is read.
    for (std::size_t i = 0; i < Anciens.size(); ++i) {
        // Recorded before the outline is appended, so a glyph without one, such as a space, leaves
        // two equal offsets.
        Ajouter32(loca, quint32(glyf.size()));
        // Taken by value, since push_back below may move the list.
        const quint32 ancien = Anciens[i];
        const qsizetype de = debut(ancien), a = debut(ancien + 1);
        if (a <= de || a > f_->glyf.size())
            continue;
        QByteArray glyphe = f_->glyf.mid(de, a - de);
        // A negative contour count marks a composite glyph, whose component records follow the
        // 10-byte header.
        if (qint16(Lire16(glyphe, 0)) < 0) {
            qsizetype place = 10;
            for (;;) {
                const quint16 drapeaux = Lire16(glyphe, place);
                const quint16 composant = Lire16(glyphe, place + 2);
                if (composant >= quint32(f_->nombreGlyphes))
                    break;
                if (nouveaux[composant] < 0) {
                    nouveaux[composant] = qint32(Anciens.size());
                    Anciens.push_back(composant);
                }
                Poser16(glyphe, place + 2, quint16(nouveaux[composant]));
                // A record's length depends on its flags: 0x1 means two-byte arguments, 0x8, 0x40
                // and 0x80 add 2, 4 or 8 bytes of scaling, and 0x20 says another record follows.
                // Flags 0x23 thus make 8 bytes with more to come.
                place += 4 + ((drapeaux & 0x1) ? 4 : 2);
                if (drapeaux & 0x8)
                    place += 2;
                else if (drapeaux & 0x40)
                    place += 4;
                else if (drapeaux & 0x80)
                    place += 8;
                if (!(drapeaux & 0x20) || place >= glyphe.size())
                    break;
            }
        }
        glyf.append(glyphe);
        glyf.append(QByteArray((4 - glyphe.size() % 4) % 4, '\0'));
    }
    Ajouter32(loca, quint32(glyf.size()));
    const auto nombre = quint16(Anciens.size());
    QByteArray hmtx;
    for (const quint32 ancien : Anciens) {
        Ajouter16(hmtx, quint16(Avance(ancien)));
        // Past the full metrics, left bearings stand alone in two bytes each: with 3 metrics,
        // glyph 10 reads byte 12 + 2 * 7 = 26. The new table gives every glyph a full entry, hence
        // the count set in hhea below.
        const qsizetype place
            = int(ancien) < f_->metriques ? qsizetype(ancien) * 4 + 2 : qsizetype(f_->metriques) * 4 + 2 * (qsizetype(ancien) - f_->metriques);
        Ajouter16(hmtx, Lire16(f_->hmtx, place));
    }
    QByteArray head = Table("head"), hhea = Table("hhea"), maxp = Table("maxp");
    qToBigEndian<quint32>(0, head.data() + 8); // checkSumAdjustment, which no viewer reads
    // The new loca always has 32-bit offsets, whatever the source used.
    Poser16(head, 50, 1);
    Poser16(hhea, 34, nombre);
    Poser16(maxp, 4, nombre);
    QByteArray post = Table("post").left(32);
    if (post.size() < 32)
        post = QByteArray(32, '\0');
    qToBigEndian<quint32>(0x00030000, post.data()); // no glyph names
    std::map<QByteArray, QByteArray> tables{
        {"glyf", glyf}, {"head", head}, {"hhea", hhea}, {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}, {"post", post}};
    // Glyph outlines are copied with their hinting instructions, which may depend on these tables,
    // so they are kept whole when present.
    for (const char* programme : {"cvt ", "fpgm", "prep"}) {
        const QByteArray table = Table(programme);
        if (!table.isEmpty())
            tables.emplace(QByteArray(programme), table);
    }
    return Assembler(tables);
}

QByteArray TPolicePdf::NomPostScript() const
{
    const QByteArray name = Table("name");
    const quint16 nombre = Lire16(name, 2), chaines = Lire16(name, 4);
    QByteArray trouve;
    for (quint16 i = 0; i < nombre && trouve.isEmpty(); ++i) {
        const qsizetype e = 6 + qsizetype(i) * 12;
        if (Lire16(name, e + 6) != 6)
            continue;
        const quint16 plateforme = Lire16(name, e), longueur = Lire16(name, e + 8), place = Lire16(name, e + 10);
        const QByteArray brut = name.mid(chaines + place, longueur);
        // Platform 1 stores one byte per character; platforms 3 and 0 store big-endian UTF-16, of
        // which only the low bytes are kept, enough for an ASCII name.
        if (plateforme == 1)
            trouve = brut;
        else if (plateforme == 3 || plateforme == 0)
            for (qsizetype j = 1; j < brut.size(); j += 2)
                trouve.append(brut[j]);
    }
    // Without a name record, "DejaVu Sans" in style "Bold" gives "DejaVu Sans-Bold", then
    // "DejaVuSans-Bold" once the filter below drops the space.
    if (trouve.isEmpty()) {
        trouve = f_->police.familyName().toLatin1();
        const QByteArray style = f_->police.styleName().toLatin1();
        if (!style.isEmpty() && style != "Regular")
            trouve += '-' + style;
    }
    // A name of the file keeps to the characters a name may hold as they are.
    QByteArray nom;
    for (const char c : trouve)
        if (c > ' ' && c < 127 && !QByteArray("()<>[]{}/%#").contains(c))
            nom.append(c);
    return nom.isEmpty() ? QByteArray("Police") : nom;
}

QByteArray TPolicePdf::CarteUnicode() const
{
    QByteArray carte("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
                     "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n");
    const auto hexa = [](QByteArray& sortie, quint32 valeur, int chiffres) {
        static const char c[] = "0123456789ABCDEF";
        for (int d = (chiffres - 1) * 4; d >= 0; d -= 4)
            sortie.append(c[(valeur >> d) & 0xF]);
    };
    const std::size_t nombre = caracteres_.size();
    // A bfchar block may hold at most 100 entries: 250 codes make blocks of 100, 100 and 50. Code
    // 0 is left out, as it stands for no character.
    for (std::size_t bloc = 1; bloc < nombre; bloc += 100) {
        const std::size_t fin = std::min(nombre, bloc + 100);
        AjouterEntier(carte, qint64(fin - bloc));
        carte.append(" beginbfchar\n");
        for (std::size_t code = bloc; code < fin; ++code) {
            carte.append('<');
            hexa(carte, quint32(code), 4);
            carte.append("><");
            const char32_t c = caracteres_[code];
            if (QChar::requiresSurrogates(c)) {
                hexa(carte, QChar::highSurrogate(c), 4);
                hexa(carte, QChar::lowSurrogate(c), 4);
            } else {
                hexa(carte, quint32(c), 4);
            }
            carte.append(">\n");
        }
        carte.append("endbfchar\n");
    }
    carte.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
    return carte;
}

void TPolicePdf::Ecrire(TObjetsPdf& Objets) const
{
    // Reserved together because the objects refer to one another before they are written. The
    // composite font goes to objet_, which DefinirObjet must have set before.
    const int descendante = Objets.Reserver(), descripteur = Objets.Reserver(), fichier = Objets.Reserver(), carte = Objets.Reserver();
    const QByteArray nom = '/' + NomPostScript();
    const auto reference = [](QByteArray& sortie, int objet) {
        AjouterEntier(sortie, objet);
        sortie.append(" 0 R");
    };
    // PDF font metrics are in thousandths of the em: 1229 units out of 2048 come out as 600.
    const auto milliemes = [this](double unites) { return unites * 1000.0 / f_->unites; };

    QByteArray composite("<</Type/Font/Subtype/Type0/BaseFont" + nom + "/Encoding/Identity-H/DescendantFonts[");
    reference(composite, descendante);
    composite.append("]/ToUnicode ");
    reference(composite, carte);
    composite.append(">>");
    Objets.Ecrire(objet_, composite);

    QByteArray cid("<</Type/Font/Subtype/CIDFontType2/BaseFont" + nom
        + "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/CIDToGIDMap/Identity/FontDescriptor ");
    reference(cid, descripteur);
    // The widths run on from code 1 without gaps, so one array in code order is enough.
    cid.append("/W[1[");
    for (std::size_t code = 1; code < anciens_.size(); ++code) {
        if (code > 1)
            cid.append(' ');
        AjouterNombre(cid, milliemes(Avance(anciens_[code])), 0);
    }
    cid.append("]]>>");
    Objets.Ecrire(descendante, cid);

    const QByteArray head = Table("head"), hhea = Table("hhea");
    QByteArray descr("<</Type/FontDescriptor/FontName" + nom + "/Flags 4/FontBBox[");
    for (int place : {36, 38, 40, 42}) {
        if (place > 36)
            descr.append(' ');
        AjouterNombre(descr, milliemes(qint16(Lire16(head, place))), 0);
    }
    const double ascendante = milliemes(qint16(Lire16(hhea, 4))), descendanteHauteur = milliemes(qint16(Lire16(hhea, 6)));
    descr.append("]/ItalicAngle ");
    // The angle is a signed 16.16 fixed-point number: 0xFFF40000 gives -12 degrees. A missing
    // table reads as 0.
    AjouterNombre(descr, qint32(Lire32(Table("post"), 4)) / 65536.0, 2);
    descr.append("/Ascent ");
    AjouterNombre(descr, ascendante, 0);
    descr.append("/Descent ");
    AjouterNombre(descr, descendanteHauteur, 0);
    descr.append("/CapHeight ");
    AjouterNombre(descr, ascendante, 0);
    descr.append("/StemV 80/FontFile2 ");
    reference(descr, fichier);
    descr.append(">>");
    Objets.Ecrire(descripteur, descr);

    // SousEnsemble appends components that have no code, so it works on a copy and anciens_ stays
    // in step with caracteres_.
    std::vector<quint32> anciens = anciens_;
    const QByteArray sousEnsemble = SousEnsemble(anciens);
    QByteArray entrees("/Length1 ");
    AjouterEntier(entrees, sousEnsemble.size());
    Objets.EcrireFlux(fichier, entrees, sousEnsemble);
    Objets.EcrireFlux(carte, {}, CarteUnicode());
}
