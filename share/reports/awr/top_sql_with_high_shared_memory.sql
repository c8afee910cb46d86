--| The statements holding the most shared pool memory at the end snapshot (top 25): sharable memory in
--| bytes, its share of the memory of all statements captured then, version count and executions in the
--| interval. Large cursors run rarely are candidates for rewriting; many versions show cursors that cannot
--| be shared (literals, differing bind types or settings).
select *
  from (select s.sql_id,
               s.sharable_mem "Sharable Memory (bytes)",
               decode(s.total_mem, 0, 0, 100 * s.sharable_mem / s.total_mem) "Percent of SQL Memory",
               s.version_count "Version Count",
               s.executions "Executions",
               'Module: ' || s.module "SQL Module",
               nvl(dbms_lob.substr(t.sql_text, 4000, 1), 'SQL Text Not Available') "SQL Statement"
          from (select sql_id,
                       -- Memory is a point-in-time figure: read it at the end snapshot, one row per plan.
                       sum(case when snap_id = :pEndSnap then sharable_mem end) sharable_mem,
                       sum(sum(case when snap_id = :pEndSnap then sharable_mem end)) over () total_mem,
                       max(case when snap_id = :pEndSnap then version_count end) version_count,
                       sum(executions_delta) executions,
                       max(module) module
                  from dba_hist_sqlstat
                 where dbid = :pDbId
                   and instance_number = :pInstNum
                   and snap_id > :pBgnSnap
                   and snap_id <= :pEndSnap
                 group by sql_id) s,
               dba_hist_sqltext t
         where s.sharable_mem > 0
           and t.dbid (+) = :pDbId
           and t.sql_id (+) = s.sql_id
         order by s.sharable_mem desc, s.sql_id)
 where rownum <= 25
