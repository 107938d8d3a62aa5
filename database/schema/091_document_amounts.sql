-- Amounts of a sales document computed from its stored lines, its header and
-- its options row, the same way as the program computes the document being
-- entered. Entry mode: prices typed excluding VAT (ART_PU_HT) or including
-- VAT (ART_PU), the latter for FACTURER_TTC T and for a disbursement
-- document. Discount kinds: A none, M an amount, P a percentage.

CREATE EXCEPTION E_DOCUMENT_INTROUVABLE 'Document introuvable';
