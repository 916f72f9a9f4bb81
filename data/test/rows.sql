-- 120 samples: sample 1 has a Null note, the others alternate between active and not.

INSERT INTO _Info (Field, Text, DateFormat) VALUES
  ('DBVersion', 'V1.00', NULL),
  ('DBDate', '2024-01-15', 'yyyy-mm-dd');

INSERT INTO base_tblInfo (InfoName, InfoValue) VALUES
  ('DBVersion', 'V1.00'),
  ('DBDate', '2024-01-15'),
  ('DBCompatibleVersion', 'V2.00');

INSERT INTO tblSample (Code, Name, Factor, Active, Since, Note) VALUES
  (1, 'first', 0.25, 1, '2024-01-15', NULL);

WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 120)
INSERT INTO tblSample (Code, Name, Factor, Active, Since, Note)
  SELECT i, 'sample ' || i, i * 0.5, i % 2, '2024-02-01', 'note ' || i FROM n;
