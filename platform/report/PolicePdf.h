#pragma once
// One font file as a PDF embeds it: the glyphs a document drew, renumbered from 1 in the order of
// their first use, written as a TrueType subset with their widths and the characters they stand
// for (so that the text can be read back from the file).

#include <QByteArray>
#include <QRawFont>
#include <QString>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

class TObjetsPdf;

// What a font file gives, read once for every document a thread writes: its tables, its glyphs
// by character, its kerning pairs.
struct TFontePdf {
    explicit TFontePdf(const QRawFont& Police);
    QByteArray Table(const char* Etiquette) const;

    QRawFont police;
    bool valide = false;
    int unites = 1000;
    QByteArray hmtx, loca, glyf;
    int metriques = 0; // numberOfHMetrics
    int nombreGlyphes = 0;
    bool locaLongue = false;
    std::array<qint32, 256> latins{};
    std::unordered_map<char32_t, quint32> autres;
    std::unordered_map<quint32, qint16> paires; // left glyph << 16 | right glyph
};

// The file's data, read at its first use by the thread.
std::shared_ptr<TFontePdf> FontePdf(const QRawFont& Police, const QString& Cle);

class TPolicePdf {
public:
    // False from Valide() when the file is not a TrueType font that can be cut.
    TPolicePdf(std::shared_ptr<TFontePdf> Fonte, int Numero);

    bool Valide() const { return f_->valide; }
    // The glyph of the character in the file, 0 when the file has none.
    quint32 Glyphe(char32_t Caractere);
    // The glyph's advance in font units.
    int Avance(quint32 Glyphe) const;
    int UnitesParEm() const { return f_->unites; }
    // The kerning of the pair in font units, from the font's kerning table (0 without one).
    int Crenage(quint32 Gauche, quint32 Droite) const;
    // The number the content writes for the glyph standing for the character.
    quint16 Code(quint32 Glyphe, char32_t Caractere);
    // The resource name ("/F1").
    const QByteArray& Nom() const { return nom_; }
    int Objet() const { return objet_; }
    void DefinirObjet(int Objet) { objet_ = Objet; }
    // Named by a page's content, so written with the file.
    bool Citee = false;

    // The font's objects: the composite font at Objet(), its descendant, descriptor, file and map.
    void Ecrire(TObjetsPdf& Objets) const;

private:
    QByteArray Table(const char* Etiquette) const { return f_->Table(Etiquette); }
    QByteArray SousEnsemble(std::vector<quint32>& Anciens) const;
    QByteArray CarteUnicode() const;
    QByteArray NomPostScript() const;

    std::shared_ptr<TFontePdf> f_;
    QByteArray nom_;
    int objet_ = 0;
    std::vector<quint16> premiers_; // by old glyph: its first code, 0 when unused
    std::vector<quint32> anciens_; // by code: the old glyph
    std::vector<char32_t> caracteres_; // by code
    std::unordered_map<quint64, quint16> doubles_; // an old glyph standing for a second character
};
