-- The model database: restrictions, restriction types, flow-conversion formula types and valve
-- assemblies. Version rows; the components come with the catalogues that read them.

INSERT INTO _Info (Field, Text, DateFormat) VALUES
  ('DBVersion', 'V4.12', NULL),
  ('DBDate', '2024-03-18', 'yyyy-mm-dd');

INSERT INTO base_tblDIV (DIVCode, DIVName) VALUES (20, 'Model');
