--| Time (in seconds) each propagation arriving from a remote queue spent in this database between the
--| two snapshots: converting messages back (unpickling), evaluating rules and enqueuing them into the
--| local queue. A receiver restarted in the interval counts from its restart.
select s.propagation,
       round((s.unpickle_time + s.rule_time + s.enqueue_time) / 100, 2) "Total Time (s)",
       round(s.unpickle_time / 100, 2) "Unpickle Time (s)",
       round(s.rule_time / 100, 2) "Rule Evaluation Time (s)",
       round(s.enqueue_time / 100, 2) "Enqueue Time (s)"
  from (select e.src_queue_name || '@' || e.src_dbname || ' -> ' ||
               e.dst_queue_schema || '.' || e.dst_queue_name propagation,
               decode(sign(e.elapsed_unpickle_time - nvl(b.elapsed_unpickle_time, 0)), -1,
                      e.elapsed_unpickle_time, e.elapsed_unpickle_time - nvl(b.elapsed_unpickle_time, 0)) unpickle_time,
               decode(sign(e.elapsed_rule_time - nvl(b.elapsed_rule_time, 0)), -1,
                      e.elapsed_rule_time, e.elapsed_rule_time - nvl(b.elapsed_rule_time, 0)) rule_time,
               decode(sign(e.elapsed_enqueue_time - nvl(b.elapsed_enqueue_time, 0)), -1,
                      e.elapsed_enqueue_time, e.elapsed_enqueue_time - nvl(b.elapsed_enqueue_time, 0)) enqueue_time
          from stats$propagation_receiver e, stats$propagation_receiver b
         where e.snap_id = :pEndSnap
           and e.dbid = :pDbId
           and e.instance_number = :pInstNum
           and b.snap_id(+) = :pBgnSnap
           and b.dbid(+) = e.dbid
           and b.instance_number(+) = e.instance_number
           and b.src_queue_name(+) = e.src_queue_name
           and b.src_dbname(+) = e.src_dbname
           and b.dst_queue_schema(+) = e.dst_queue_schema
           and b.dst_queue_name(+) = e.dst_queue_name
           and b.startup_time(+) = e.startup_time) s
 order by s.unpickle_time + s.rule_time + s.enqueue_time desc, s.propagation
