-- The standards database: units, unit types and fieldbus sensor types. Version rows; the units
-- come from units/units.sql (standards/units.sql).

INSERT INTO _Info (Field, Text, DateFormat) VALUES
  ('DBVersion', 'V3.07', NULL),
  ('DBDate', '2024-02-05', 'yyyy-mm-dd');

INSERT INTO base_tblDIV (DIVCode, DIVName) VALUES (10, 'Standards');
