-- The three roles of a team's Veltrano archive on PostgreSQL. Run once by the database's owner,
-- after the owner's first use of Veltrano on the database has made its tables:
--     psql "postgresql://OWNER@HOST/DATABASE" -f roles.sql
-- Then give each person one of the roles, for example:
--     CREATE ROLE anna LOGIN;  GRANT veltrano_technician TO anna;
-- Running it again changes nothing.
--
--   veltrano_reader      browse, open and export recordings
--   veltrano_technician  also add recordings, set labels, write notes and store figures
--                        computed again
--   veltrano_manager     also delete recordings

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'veltrano_reader') THEN
        CREATE ROLE veltrano_reader NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'veltrano_technician') THEN
        CREATE ROLE veltrano_technician NOLOGIN IN ROLE veltrano_reader;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'veltrano_manager') THEN
        CREATE ROLE veltrano_manager NOLOGIN IN ROLE veltrano_technician;
    END IF;
END
$$;

GRANT USAGE ON SCHEMA public TO veltrano_reader;
GRANT SELECT ON veltrano_schema, images, image_pieces, recordings, figures, recording_days,
    recording_bands, notes TO veltrano_reader;
-- Figures are replaced whole: their old rows go first.
GRANT INSERT, UPDATE ON images, image_pieces, recordings, figures, recording_days,
    recording_bands, notes TO veltrano_technician;
-- Notes are changed and removed by their writers only (the program asks for the writer).
GRANT DELETE ON figures, recording_days, recording_bands, notes TO veltrano_technician;
GRANT DELETE ON recordings, images, image_pieces TO veltrano_manager;
