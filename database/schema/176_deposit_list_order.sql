-- The deposits list reads a year newest number first, a packet at a time: the
-- engine walks the numbers down this index instead of sorting every deposit.
CREATE DESCENDING INDEX IX_FACTACT_NUM_DESC ON FACTACT (DF_NUM);
