--| The statements with the most child cursors (versions) at the end snapshot (top 25), with their sharable
--| memory and executions in the interval. A high version count means one text could not share its cursor:
--| differing bind lengths or types, optimizer settings or object names resolving to other schemas. It
--| wastes shared pool memory and lengthens library cache searches.
select *
  from (select s.sql_id,
               s.version_count "Version Count",
               s.sharable_mem "Sharable Memory (bytes)",
               s.executions "Executions",
               'Module: ' || s.module "SQL Module",
               nvl(dbms_lob.substr(t.sql_text, 4000, 1), 'SQL Text Not Available') "SQL Statement"
          from (select sql_id,
                       -- Versions and memory are point-in-time figures: read them at the end snapshot.
                       max(case when snap_id = :pEndSnap then version_count end) version_count,
                       sum(case when snap_id = :pEndSnap then sharable_mem end) sharable_mem,
                       sum(executions_delta) executions,
                       max(module) module
                  from dba_hist_sqlstat
                 where dbid = :pDbId
                   and instance_number = :pInstNum
                   and snap_id > :pBgnSnap
                   and snap_id <= :pEndSnap
                 group by sql_id) s,
               dba_hist_sqltext t
         where s.version_count > 0
           and t.dbid (+) = :pDbId
           and t.sql_id (+) = s.sql_id
         order by s.version_count desc, s.sharable_mem desc, s.sql_id)
 where rownum <= 25
