-- Version rows of the look-up database; the components come with the libraries that read them.

INSERT INTO base_tblInfo (InfoName, InfoValue) VALUES
  ('DBVersion', 'V2.14'),
  ('DBDate', '2024-04-02'),
  ('DBCompatibleVersion', 'V2.00');

-- The component types the libraries ask the look-up database for; their names are the stems of
-- the keys under which a component holds its related components ("aoFluidProperty").
INSERT INTO base_tblCompType (CompTypeCode, CompTypeName, CompTypeRevCode) VALUES
  (100, 'Fluid', 1),
  (110, 'FluidProperty', 1),
  (200, 'Restriction', 1),
  (250, 'SensorRestriction', 1),
  (300, 'Sensor', 1),
  (350, 'FormulaType', 1),
  (400, 'ControlValve', 1),
  (410, 'Orifice', 1),
  (420, 'DeltaPmax', 1),
  (500, 'Unit', 1),
  (510, 'UnitType', 1),
  (520, 'FBSensorType', 1);
